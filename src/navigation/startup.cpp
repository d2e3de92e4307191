// Start-up when the splash ends, the shell objects that stay above every
// scene, level completion, and the app's exit.

#include "navigation/back_button.hpp"
#include "navigation/navigation.hpp"
#include "toolkit/common.hpp"

namespace tam::navigation {

namespace {

constexpr float bordersAlpha = 0.3F;

}  // namespace

bool Navigation::saveLangData()
{
    sounds().setLangDir(getLanguageName() + "/");
    return store_->saveLanguage();
}

void Navigation::splashVideoEnded()
{
    if (exited_ || borders_) {
        return;
    }
    // The store reads language, progress and review in that order and
    // writes back the defaults of the two latter itself.
    if (store_->load()) {
        saveLangData();
    }
    sounds().setLangDir(getLanguageName() + "/");
    toolkit::Common& c = *common_;
    sounds().init(
        {.cDir = c.folders.cSndDir, .navDir = c.folders.navDirSnd, .mOut = [&c](const std::vector<std::string>& items) {
             if (!c.mOut.on()) {
                 return;
             }
             std::string line;
             for (const auto& item : items) {
                 line += (line.empty() ? "" : ", ") + item;
             }
             c.mOut(toolkit::MessageItem(line));
         }});
    buildShell();
    clearHiddenOnEnter_ = true;
    goToScene(scene::home);
}

// Walls, book button and back button, once for the app's life, above the
// scene layer in that order.
void Navigation::buildShell()
{
    engine::Group& stage = engine().stage();
    borders_ = buildScreenBorders(*common_);
    borders_->alpha = bordersAlpha;
    stage.insert(borders_);
    bookButton_ = std::make_unique<BookButton>(
        *common_, BookButton::Links{
                      .completed = [this] { return getLevelCompleted(currentSceneIndex_); },
                      .inLevel = [this] { return levelType_ == sound::LevelType::level; },
                      .openBook = [this] { goToScene(currentSceneIndex_ + mainLevels); },
                  });
    stage.insert(bookButton_->groupPtr());
    backButton_ = std::make_unique<BackButton>(*common_, [this] { handleBack(false); });
    stage.insert(backButton_->imagePtr());
}

void Navigation::setBookCover(const std::shared_ptr<engine::Object>& figure, FigurePlacement placement)
{
    if (bookButton_ && figure) {
        bookButton_->setCover(figure, placement);
    }
}

void Navigation::levelCompleted(const CompletionItems& items, engine::Group& group)
{
    if (!bookButton_ || group.isRemoved()) {
        return;
    }
    // The level keeps its own number: it may be hidden under its dialog or
    // book, when the current scene is another one.
    const int level = lastLevelIndex_;
    const bool wasDone = getLevelCompleted(level);
    if (level >= scene::firstLevel && level <= scene::lastLevel && store_->markCompleted(level)) {
        common_->askForReview(platform_);
    }
    endAnimation_.levelCompleted(items, group, *bookButton_, wasDone);
}

std::shared_ptr<engine::Image> Navigation::borderLeftCustom(const WallOptions& options)
{
    return navigation::borderLeftCustom(*common_, options);
}

std::shared_ptr<engine::Image> Navigation::borderRightCustom(const WallOptions& options)
{
    return navigation::borderRightCustom(*common_, options);
}

std::shared_ptr<engine::Image> Navigation::borderTopCustom(const WallOptions& options)
{
    return navigation::borderTopCustom(*common_, options);
}

std::shared_ptr<engine::Image> Navigation::borderBotCustom(const WallOptions& options)
{
    return navigation::borderBotCustom(*common_, options);
}

bool Navigation::doExitApp()
{
    if (exited_) {
        return true;
    }
    exited_ = true;
    store_->flush();
    engine().scenes().removeHidden();
    common_->destroyCommon();
    if (bookButton_) {
        bookButton_->removeListener();
    }
    if (borders_) {
        common_->removeTouchListener(borders_.get());
        borders_->removeSelf();
    }
    if (backButton_) {
        backButton_->removeListener();
    }
    if (auto* banner = banner_.get()) {
        common_->cleanUpDisplayObjects(banner);
        banner_.reset();
    }
    keyListener_.disconnect();
    systemListener_.disconnect();
    engine().system().requestExit();
    return true;
}

}  // namespace tam::navigation
