#pragma once
// The city's picture-word book: eight pages drawn with the level's figures
// (the taxi, the truck, the ambulance, the school bus, the traffic light,
// the scooter, a row of houses and the fire truck), a strip of street along
// the bottom, and Tavo and Mip, who turn the pages.

#include "levels/city/figures.hpp"
#include "levels/frame/book_scene.hpp"

namespace tam::levels::city {

class CityBook : public BookScene {
public:
    CityBook(navigation::Navigation& nav, toolkit::CommonBook& commonBook);

private:
    std::vector<PageSpec> pageTable() override;
    void buildDecor() override;
    [[nodiscard]] GroupPtr houses();

    Figures figures_;
};

}  // namespace tam::levels::city
