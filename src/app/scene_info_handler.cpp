/*
 * Builds the info screen as a scroller of styled HTML text, and also supplies the fading close
 * header that the settings screen shares. The text goes from the string table through fixUpContent
 * and the text engine into a block, whose display objects are then added to the scroller.
 * createContent stores the header group that showHUD later fades in, so the content has to exist
 * before the HUD is shown. hideHUD clears the HUD's own info button, whose place the close button
 * takes.
 */
#include "app/scene_info_handler.h"

#include "app/app_context.h"
#include "app/global.h"
#include "app/helpers.h"
#include "app/hud.h"
#include "app/palette.h"
#include "app/reader_names.h"
#include "app/reading_style.h"
#include "app/share.h"
#include "app/strings.h"
#include "platform/button.h"
#include "platform/runtime.h"
#include "platform/scroll_view.h"
#include "platform/shapes.h"
#include "quillet/block_display.h"
#include "quillet/quillet.h"

namespace app {

namespace {
// Nominal length in milliseconds; showCloseHeader passes it through fadeTime, which decides the
// length used.
constexpr double headerFadeMs = 350;
}

std::unique_ptr<SceneHandler> makeSceneInfoHandler(AppContext& app, platform::Group* scene,
                                                   const nlohmann::json& params) {
    return std::make_unique<SceneInfoHandler>(app, scene, params);
}

// Takes size, anchor and position from the HUD's info button. If the HUD has no such item, the
// button is 44 by 54 and keeps the default placement of a new button.
platform::Group* createCloseHeader(AppContext& app, platform::Group* scene, const HUD& hud) {
    const Settings& s = app.settings;
    auto* header = scene->add<platform::Group>();
    header->setPosition(s.sidePadding, s.topPadding);
    const platform::DisplayObject* info = hud.item("header", "infoButton");
    platform::ButtonOptions options;
    options.defaultFile = "images/close.png";
    options.width = info ? info->width() : 44;
    options.height = info ? info->height() : 54;
    // The handler keeps a reference to app, so the context must outlive the button.
    options.onEvent = [&app](const platform::TouchEvent& e) { handleBackButton(app, e); };
    auto* close = header->add<platform::Button>(options);
    close->setName("closeButton");
    close->setAccessible(platform::AccessibleRole::button, app.strings.text("readerClose"));
    if (info) {
        // The coordinates are copied unchanged, so the two buttons coincide only while this group
        // has the same origin as the info button's parent.
        close->setAnchor(info->anchorX(), info->anchorY());
        close->setPosition(info->x(), info->y());
    }
    header->setAlpha(0);
    return header;
}

void showCloseHeader(const AppContext& app, HUD& hud, platform::Group* header) {
    hud.updateBottomBorder(false);
    hud.showHeaderItems({"backButton"});
    platform::Tween fade;
    fade.alpha = 1;
    fade.time = fadeTime(app, headerFadeMs);
    platform::tweenTo(header, fade);
    // Both screens add their content group to the scene after the header, so without this the
    // content would lie above it.
    header->toFront();
}

void SceneInfoHandler::createHeader() {
    headerGroup = createCloseHeader(app, theScene, theHUD());
    headerGroup->setName("infoHeaderGroup");
}

void SceneInfoHandler::createContent() {
    const Settings& s = settings();
    const HUD& hud = theHUD();
    // Background, text styles and body colour all come from this object while the page is built,
    // so a later change of the reader settings shows only once the content is built again.
    const ReadingStyle reading(app.reader);
    createHeader();
    contentGroup = theScene->add<platform::Group>();
    contentGroup->setName("contentGroup");
    contentGroup->setPosition(s.contentPadding, hud.contentStart);

    platform::ScrollViewOptions area;
    area.width = s.cw - s.contentPaddingTotal;
    // hideHUD removes the footer on this screen, so the scroller takes over its height.
    area.height = hud.contentHeight + hud.footerHeight;
    area.background = reading.ground(palette::white);
    area.horizontalScrollDisabled = true;
    auto* scroller = contentGroup->add<platform::ScrollView>(area);
    scroller->setName("infoScroller");

    // Must be filled before the layout call, because options.textstyles points at this member.
    textStyles = reading.styles(tovik::loadTextStyles(s.platformFolder + "/textstyles.txt",
                                                      tovik::BaseDirectory::resources));
    quillet::Options options;
    options.text = fixUpContent(strings().text("infoContent"));
    // One contentPaddingTotal comes off for each side, matching the x where the text is placed:
    // 340 with a total of 20 leaves 300.
    options.width = s.contentWidthWithoutPadding - 2 * s.contentPaddingTotal;
    options.maxHeight = 0;
    options.isHTML = true;
    options.color =
        reading.bodyOption({palette::infoText.r, palette::infoText.g, palette::infoText.b});
    options.hyperlinkTextColor = palette::linkColour();
    options.font = s.fontMed;
    options.useHTMLSpacing = true;
    options.minCharCount = 10;
    options.minWordLen = 2;
    options.handler = hyperlinkHandler();
    options.cacheToDB = false;
    options.textstyles = &textStyles;
    const quillet::Block block = app.textEngine.autoWrappedText(options);
    platform::Group* text = quillet::addBlockDisplay(*scroller, block);
    text->setName("infoText");
    nameLinkPieces(*text);
    text->setPosition(s.contentPaddingTotal, s.contentPadding);
    // Room below the text so its end scrolls clear of the screen's bottom edge.
    const double bottom = text->y() + text->height();
    auto* spacer =
        scroller->add<platform::Rect>(100, 2 * s.contentPadding, platform::Color{1, 1, 1, 0});
    spacer->setPosition(0, bottom + s.contentPadding);
}

void SceneInfoHandler::hideHUD() {
    HUD& hud = theHUD();
    // Reached back from the settings screen after a language switch, the header is new.
    hud.hideHeaderItems({"calendarButton", "infoButton", "logo1"});
    hud.hideFooterItems({"firstButton", "secondButton", "archiveShare", "singleShare"});
    hud.hideFooter();
}

// The settings button is added here and not in showCloseHeader, because the settings screen calls
// that function too and must not offer a way to itself.
void SceneInfoHandler::showHUD() {
    HUD& hud = theHUD();
    showCloseHeader(app, hud, headerGroup);
    hud.showHeaderItems({"settingsButton"});
}

void SceneInfoHandler::addToHistory() {
    // The app:: qualifier is needed, since the method of the same name hides the free function.
    app::addToHistory(app, sceneInfo);
}

} // namespace app
