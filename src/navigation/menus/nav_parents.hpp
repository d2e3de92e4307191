#pragma once
// The parents' page: under a white header with the maker's logo, a "settings"
// tab (sound mode, language, help with sound problems) and a "moreInfo" tab
// that shows the maker's page for this app. The sound mode applies at once;
// the language is stored when the page is left.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "navigation/shell_scene.hpp"

namespace tam::navigation {

class NavParents : public ShellScene {
public:
    static constexpr float headerH = 101;
    static constexpr float tabBarH = 58;
    static constexpr float tabX = 70;
    static constexpr float tabW = 175;
    static constexpr double checkDelayMs = 1300;
    static constexpr float flingFactor = 15;
    static constexpr float leftColumn = 70;
    static constexpr float rightColumn = 450;

    enum class Tab { settings, moreInfo };
    struct Option {
        std::string id;
        engine::Handle<engine::Group> group;
        engine::Handle<engine::Image> tick;
        engine::Handle<engine::Rect> tapArea;
    };

    // With no site address the more-information tab shows the installed copy.
    NavParents(Navigation& nav, engine::SiteAddress site);

    // Where a finger finds them.
    [[nodiscard]] engine::Object* tab(Tab t) const { return tabs_[static_cast<std::size_t>(t)].group.get(); }
    [[nodiscard]] const Option* option(const std::string& id) const;
    [[nodiscard]] bool ticked(const std::string& id) const;
    [[nodiscard]] engine::WebView* webView() const { return webView_.get(); }
    [[nodiscard]] engine::Object* soundProblemsButton() const { return soundProblems_.get(); }
    [[nodiscard]] engine::Group* soundProblemsPopup() const { return popup_.get(); }
    [[nodiscard]] engine::Group* settingsPage() const { return settingsPage_.get(); }
    [[nodiscard]] bool offlineShown() const { return offline_ && offline_->isVisible; }
    // The first line of the text shown while the connection is checked.
    [[nodiscard]] std::string checkingLine() const;
    [[nodiscard]] float pageTop() const { return pageTop_; }

protected:
    void sceneCreate() override;
    void sceneDidShow() override;
    void sceneWillHide() override;
    void sceneDestroy() override;

private:
    struct TabRecord {
        engine::Handle<engine::Group> group;
        engine::Handle<engine::Rect> highlight;
        engine::Handle<engine::Image> arrow;
        bool selected = false;
    };
    // Header, tabs and the more-information page (nav_parents.cpp).
    void buildHeader();
    void buildTab(engine::Group& into, Tab t, const char* label, float labelW);
    void buildMoreInfoPage();
    void writeConnectionTexts();
    void selectTab(Tab t, bool value);
    void showMoreInfo();
    void hideMoreInfo();
    void stopCheck();
    void checkAnswered(bool online);
    [[nodiscard]] std::string moreInfoUrl();
    void testConnection();

    // The settings page (nav_parents_settings.cpp).
    void buildSettingsPage();
    void settingsOption(std::vector<Option>& group, const std::string& id, const char* title, float w, float x,
                        std::optional<float> y);
    std::shared_ptr<engine::Rect> tapArea(engine::Group& into, float x, float y, float w, float h,
                                          std::function<void()> action);
    void toggle(std::vector<Option>& group, std::size_t index);
    [[nodiscard]] bool optionMatches(const std::string& id);
    void openSoundProblems();
    void closeSoundProblems();
    [[nodiscard]] float overflow();
    void takeInitPos();
    void gotoTop();
    bool settingsTouched(const engine::TouchEvent& event);
    void touchEnd();

    engine::SiteAddress site_;
    bool android_;
    float pageTop_;
    std::string store_;
    Language pageLanguage_;
    std::array<TabRecord, 2> tabs_;
    std::vector<Option> soundOptions_;
    std::vector<Option> languageOptions_;
    engine::Handle<engine::Group> settingsPage_;
    engine::Handle<engine::Group> settingsContent_;
    engine::Handle<engine::Group> moreInfoPage_;
    engine::Handle<engine::Group> offline_;
    engine::Handle<engine::Group> checking_;
    engine::Handle<engine::Group> soundProblems_;
    engine::Handle<engine::Group> popup_;
    bool popupClosing_ = false;
    engine::HttpRequest check_;  // an Android connection check on its way
    std::unique_ptr<engine::WebView> webView_;
    engine::Connection tracker_;
    float latestMove_ = 0;
    float frameMove_ = 0;
};

}  // namespace tam::navigation
