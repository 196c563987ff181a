/*
 * Builds the phone mini-game in code: a 2D road world seen by its own camera, and the menus and
 * popups laid over that camera's picture. BuildDualo makes the world first, puts the render
 * texture it returns on a RawImage, then builds the screens and stores them in UIManager and
 * PopUp. Most textures and all sounds are left to callbacks on the FirstShow component, which is
 * passed down through the helpers. Buttons reach component methods through Bind. The cars, the
 * road and the bottom line are placed around x = Constants::kWorldShift, where the camera stands.
 */
#include "content/scenes/DualoBuilder.h"

#include "content/scenes/DualoArt.h"
#include "content/scenes/FirstShow.h"
#include "content/sounds/DualoSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "game/menu/LanguageLabels.h"
#include "game/minigame/AudioManager.h"
#include "game/minigame/CameraManager.h"
#include "game/minigame/Car.h"
#include "game/minigame/Collider2D.h"
#include "game/minigame/Constants.h"
#include "game/minigame/ContactWorld2D.h"
#include "game/minigame/ContinueButton.h"
#include "game/minigame/DifficultyManager.h"
#include "game/minigame/GameBackButton.h"
#include "game/minigame/GameManager.h"
#include "game/minigame/GameOverPopUp.h"
#include "game/minigame/GameOverState.h"
#include "game/minigame/GamePlayState.h"
#include "game/minigame/HomeButton.h"
#include "game/minigame/InGameUI.h"
#include "game/minigame/MainMenu.h"
#include "game/minigame/Managers.h"
#include "game/minigame/MenuState.h"
#include "game/minigame/Obstacle.h"
#include "game/minigame/PlayerInputManager.h"
#include "game/minigame/PlayerStatsButton.h"
#include "game/minigame/PopUp.h"
#include "game/minigame/ResetPosition.h"
#include "game/minigame/RestartButton.h"
#include "game/minigame/ScoreManager.h"
#include "game/minigame/ScrollScript.h"
#include "game/minigame/SettingsButton.h"
#include "game/minigame/SettingsMenu.h"
#include "game/minigame/SoundButton.h"
#include "game/minigame/SpawnManager.h"
#include "game/minigame/StatsUI.h"
#include "game/minigame/UIManager.h"

#include <string>

namespace {

using namespace tv::UiBuild;
using tv::Color;
using tv::GameObject;
using tv::Transform;
using tv::Vector2;

constexpr Color kRed{0.95f, 0.25f, 0.3f}, kBlue{0.2f, 0.6f, 1.f}, kWindows{0.1f, 0.1f, 0.16f, 0.9f};
constexpr Color kSky{0.16f, 0.12f, 0.28f}, kPopup{0.1f, 0.08f, 0.2f, 1}, kButton{0.22f, 0.18f, 0.4f, 1};
constexpr Color kGold{1.f, 0.8f, 0.25f};

// The world, from the bottom of the picture up: the bottom line, the cars, the fall from 10.5.
constexpr float kCarY = -6, kEndY = -10;
constexpr float kCarWidth = 1.6f;  // the body across; the sprite is drawn so
// The view is 18.5 units high and so 18.5 * 360 / 640 = 10.4 wide. The road's 11 units fill it
// from side to side; a wider picture would need a wider road.
constexpr int kPictureWidth = 360, kPictureHeight = 640;
constexpr float kViewHalfHeight = 9.25f;  // the two road tiles cover exactly this much, wrapping
constexpr float kObjectSize = 1;

// Lanes are counted from the middle of the road, which stands at kWorldShift, so a lane must be
// moved by the same amount to become a world x.
float Shifted(float lane) { return lane + Constants::kWorldShift; }

using Art = std::shared_ptr<tv::Texture> (*)();

tv::SpriteRenderer* Sprite(GameObject* on, std::shared_ptr<tv::Texture> texture, float pixelsPerUnit,
                           Color color) {
    auto* s = on->AddComponent<tv::SpriteRenderer>();
    s->sprite.texture = std::move(texture);
    s->sprite.pixelsPerUnit = pixelsPerUnit;
    s->color = color;
    return s;
}

// Takes the drawing function instead of a texture, so the picture is not drawn while the scene is
// being built but when the mini-game first shows.
tv::SpriteRenderer* Sprite(FirstShow* show, GameObject* on, Art art, float pixelsPerUnit, Color color) {
    tv::SpriteRenderer* s = Sprite(on, nullptr, pixelsPerUnit, color);
    DrawOnShow(show, s, art);
    return s;
}

Collider2D* Collide(GameObject* on, Shape2D shape, Vector2 size, bool moving = false) {
    auto* c = on->AddComponent<Collider2D>();
    c->shape = shape;
    c->size = size;
    c->moving = moving;
    return c;
}

// The falling objects of one half, in its car's colour.
tv::Prefab Falling(const std::string& name, ObstacleType type, Color color) {
    // The function runs when an object is made from the prefab, after Falling has returned, so
    // type and colour are captured by value.
    return {name, [type, color](GameObject& root) {
                // Go by this line and not by the enum names: LET_GO is the object to catch, round
                // in picture and contact shape, and HOLDER is the one to dodge.
                const bool toCatch = type == ObstacleType::LET_GO;
                Sprite(&root, toCatch ? dualo_art::Catch() : dualo_art::Dodge(), 110, color);
                Collide(&root, toCatch ? Shape2D::Circle : Shape2D::Box, {kObjectSize, kObjectSize}, true);
                root.AddComponent<Obstacle>()->myType = type;
            }};
}

// Makes a car that knows its two lanes in world x and starts in one of them: red is built with
// startRight false and starts at leftLane, blue with true and starts at rightLane. The lanes must
// be set before the position, which is read from them.
Car* MakeCar(FirstShow* show, const std::string& name, Transform* world, float lane0, float lane1,
             bool startRight, Color color) {
    GameObject* g = GameObject::Create(name, world);
    g->tag = "CAR";
    auto* car = g->AddComponent<Car>();
    car->leftLane = Shifted(lane0);
    car->rightLane = Shifted(lane1);
    g->transform()->SetPosition({startRight ? car->rightLane : car->leftLane, kCarY, -0.1f});
    const float ppu = 80 / kCarWidth;  // the body is 80 of the texture's 128 pixels across
    Sprite(show, g, dualo_art::CarBody, ppu, color);
    GameObject* windows = GameObject::Create("Windows", g->transform());
    // The camera looks along +z from -10, so a smaller z is nearer: the windows end up at -0.15,
    // just in front of the body at -0.1.
    windows->transform()->SetLocalPosition({0, 0, -0.05f});
    Sprite(show, windows, dualo_art::CarWindows, ppu, kWindows);
    // The contact box is 1.36 by 2.2 units against a drawn body of 1.6 by 2.4, so objects that
    // only brush the car's edge do not touch it.
    Collide(g, Shape2D::Box, {kCarWidth * 0.85f, 2.2f});
    return car;
}

// Builds the world and returns the picture its camera draws.
std::shared_ptr<tv::RenderTexture> BuildWorld(FirstShow* show, Transform* root) {
    GameObject* world = root->gameObject();
    world->AddComponent<ContactWorld2D>();

    GameObject* cameraObject = GameObject::Create("DualoCamera", root);
    cameraObject->transform()->SetPosition({Constants::kWorldShift, 0, -10});
    auto* camera = cameraObject->AddComponent<tv::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = kViewHalfHeight;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 30;
    camera->clearFlags = tv::CameraClearFlags::SolidColor;
    camera->backgroundColor = kSky;
    camera->depth = -10;
    camera->targetTexture = std::make_shared<tv::RenderTexture>(kPictureWidth, kPictureHeight);

    GameObject* background = GameObject::Create("Background", root);
    background->transform()->SetPosition({Constants::kWorldShift, 0, 1});
    auto* scroll = background->AddComponent<ScrollScript>();
    for (int i = 0; i < 2; ++i) {
        GameObject* tile = GameObject::Create("Road" + std::to_string(i + 1), background->transform());
        // A tile is 19 units high but the next one follows after 18.5, so neighbours overlap by
        // half a unit and leave no gap.
        tile->transform()->SetLocalPosition({0, i * ResetPosition::kTop, 0});
        // The road is solid: drawn first, it never covers the blended sprites in front of it.
        Sprite(show, tile, dualo_art::Road, dualo_art::kRoadPixelsPerUnit, Color::White())
            ->material()
            ->shader = "Unlit";
        tile->AddComponent<ResetPosition>();
        (i == 0 ? scroll->background1 : scroll->background2) = tile;
    }

    GameObject* end = GameObject::Create("End", root);
    end->tag = "END";
    // The line's box reaches from -10.5 to -9.5, below the view's lower edge at -9.25, so an
    // object is already leaving the picture when it meets the line.
    end->transform()->SetPosition({Constants::kWorldShift, kEndY, 0});
    Collide(end, Shape2D::Box, {dualo_art::kRoadWidth, 1});

    GameObject* obstacles = GameObject::Create("Obstacles", root);

    auto* game = world->AddComponent<GameManager>();
    game->red = MakeCar(show, "RedCar", root, Constants::LL, Constants::LR, false, kRed);
    game->blue = MakeCar(show, "BlueCar", root, Constants::RL, Constants::RR, true, kBlue);
    world->AddComponent<MenuState>();
    world->AddComponent<GamePlayState>();
    world->AddComponent<GameOverState>();

    world->AddComponent<DifficultyManager>();
    world->AddComponent<ScoreManager>();
    world->AddComponent<PlayerInputManager>();
    world->AddComponent<CameraManager>()->main = camera;

    auto* spawner = world->AddComponent<SpawnManager>();
    spawner->obstacleParent = obstacles;
    spawner->red = {Falling("RedCatch", ObstacleType::LET_GO, kRed),
                    Falling("RedDodge", ObstacleType::HOLDER, kRed)};
    spawner->blue = {Falling("BlueCatch", ObstacleType::LET_GO, kBlue),
                     Falling("BlueDodge", ObstacleType::HOLDER, kBlue)};

    auto* audio = world->AddComponent<AudioManager>();
    for (const char* name : {"Music", "Sound"}) {
        auto* source = GameObject::Create(name, root)->AddComponent<tv::AudioSource>();
        source->playOnAwake = false;
        (name[0] == 'M' ? audio->musicSource : audio->soundSource) = source;
    }
    audio->musicSource->SetVolume(0.5f);
    // The callback runs later, when the manager may be gone, so it holds a Ref and gives up if
    // that has turned empty. The clips are not set until it has run.
    show->Then([audio = tv::Ref<AudioManager>(audio)] {
        if (!audio) return;
        auto clip = [](const char* path) { return tv::Resources::Load<tv::AudioClip>(path); };
        audio->gameMusic = clip(tv::DualoSounds::kMusic);
        audio->uiClick = clip(tv::DualoSounds::kClick);
        audio->collect = clip(tv::DualoSounds::kCollect);
        audio->winSound = clip(tv::DualoSounds::kWin);
        audio->loseSound = clip(tv::DualoSounds::kLose);
    });
    return camera->targetTexture;
}

// ---- screens ----

std::string Say(const char* english) { return LanguageLabels::Say(english); }

// Binds a button to an operation of the component `c`.
template <class C>
C* Bind(tv::Button* button, C* c, void (C::*op)()) {
    // The listener outlives this call and may outlive the component, so it keeps a Ref, and a
    // click does nothing once the component is gone.
    button->onClick.AddListener([r = tv::Ref<C>(c), op](tv::Button&) {
        if (r) (r.get()->*op)();
    });
    return c;
}
// Binds a button to an operation of a component of type C added to the button's object.
template <class C>
C* Bind(tv::Button* button, void (C::*op)()) {
    // C is deduced from the method pointer: &HomeButton::OnClickHomeButton adds a HomeButton. Name
    // a method that the class declares itself, since a pointer to an inherited one has the base
    // class's type and would add that instead.
    return Bind(button, button->gameObject()->AddComponent<C>(), op);
}

tv::Button* TextButton(const std::string& name, Transform* parent, Vector2 pos, Vector2 size,
                       const char* text, Color color = kButton, Vector2 anchor = kCentre) {
    // The text size follows the height: a button 80 high gets 33.6. The text is translated here,
    // so callers pass the English words.
    return LabelledButton(name, parent, anchor, pos, size, color, Say(text), size.y * 0.42f);
}

tv::Text* Label(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                const std::string& text, float fontSize, Color color = Color::White()) {
    tv::Text* t = BoldText(Anchored(name, parent, anchor, pos, size), text, fontSize);
    t->color = color;
    return t;
}

// An image showing `art` once the mini-game first shows (none: its owner sets the picture).
tv::Image* IconImage(FirstShow* show, const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos,
                     float size, Art art, Color color = Color::White()) {
    tv::Image* image = Panel(name, parent, anchor, pos, {size, size}, color);
    if (art) DrawOnShow(show, image, art);
    return image;
}

// A popup in its holder (both hidden), over the dimming panel.
GameObject* PopupIn(const std::string& holder, const std::string& name, Transform* ui, Vector2 size,
                    const char* title) {
    GameObject* h = Stretched(holder, ui);
    GameObject* popup = Panel(name, h->transform(), kCentre, {0, 0}, size, kPopup)->gameObject();
    Label(name + "Title", popup->transform(), kTop, {0, -20}, {size.x, 50}, Say(title), 30, kGold);
    // A child shows only while its parent is on too, so opening a popup means switching on both
    // the holder and the popup.
    h->SetActive(false);
    popup->SetActive(false);
    return popup;
}

MainMenu* BuildMainMenu(FirstShow* show, Transform* ui) {
    GameObject* menu = Panel("MainMenu", ui, kCentre, {0, 0}, {0, 0}, {0, 0, 0, 0.35f})->gameObject();
    menu->GetComponent<tv::RectTransform>()->Stretch();
    auto* main = menu->AddComponent<MainMenu>();
    main->logo = Label("Logo", menu->transform(), kTop, {0, -110}, {360, 90}, Say("DUALO"), 72, kGold);
    Bind(TextButton("PlayButton", menu->transform(), {0, 10}, {240, 80}, "PLAY", kRed),
         &ContinueButton::OnClickContinueButton);
    Bind(TextButton("SettingsButton", menu->transform(), {0, -90}, {240, 64}, "SETTINGS"),
         &SettingsButton::OnClickSettingsButton);
    Bind(TextButton("PlayerStatsButton", menu->transform(), {0, -170}, {240, 64}, "STATISTICS"),
         &PlayerStatsButton::OnClickPlayerStatsButton);
    // No picture is passed, because SoundButton needs two of them, on and off, and the callback
    // below supplies both.
    tv::Image* sound =
        IconImage(show, "MenuSoundButton", menu->transform(), kBottomRight, {-20, 20}, 64, nullptr);
    auto* soundButton = Bind(sound->gameObject()->AddComponent<tv::Button>(), &SoundButton::TurnUpDownSound);
    show->Then([button = tv::Ref<SoundButton>(soundButton), image = tv::Ref<tv::Image>(sound)] {
        if (!button || !image) return;
        button->on = dualo_art::SoundOn();
        button->off = dualo_art::SoundOff();
        image->sprite.texture = button->on;
    });
    return main;
}

InGameUI* BuildInGame(FirstShow* show, Transform* ui) {
    GameObject* screen = Stretched("InGameUI", ui);
    // Makes an invisible button over the part of the screen between the anchors `min` and `max`,
    // which a key can press too.
    auto touch = [&](const char* name, Vector2 min, Vector2 max, const char* key, bool blue) {
        tv::Image* half = Panel(name, screen->transform(), kCentre, {0, 0}, {0, 0}, Color::Clear());
        auto* rect = half->GetComponent<tv::RectTransform>();
        rect->Stretch();
        // Stretch comes first and fits the area to the whole screen; the anchors then narrow it,
        // as {0, 0} to {0.5, 1} for the left half.
        rect->SetAnchors(min, max);
        auto* button = half->gameObject()->AddComponent<tv::Button>();
        button->shortcutKey = key;
        // The manager is looked up at each press, because Managers is added at the end of
        // BuildDualo and is not there yet. Only `blue` is captured, by value, since this
        // function's locals are gone by the time of a press.
        button->onClick.AddListener([blue](tv::Button&) {
            if (PlayerInputManager* input = Managers::Input()) input->TouchInput(blue);
        });
        return button;
    };
    touch("RedTouch", {0, 0}, {0.5f, 1}, "Left", false);
    touch("BlueTouch", {0.5f, 0}, {1, 1}, "Right", true);
    auto* inGame = screen->AddComponent<InGameUI>();
    inGame->score =
        Label("ScoreText", screen->transform(), kTop, {0, InGameUI::kHiddenY}, {300, 90}, "0", 72);
    // Made after the two touch areas, so it lies over them and a press here does not reach
    // RedTouch below. The lambda captures nothing, which lets it pass as an Art function pointer.
    tv::Image* back = IconImage(show, "GameBackButton", screen->transform(), kTopLeft, {16, -16}, 56,
                                [] { return tv::Icons::Get("Left"); });
    Bind(back->gameObject()->AddComponent<tv::Button>(), &GameBackButton::OnClickBackButton);
    screen->SetActive(false);
    return inGame;
}

GameObject* BuildGameOver(Transform* ui) {
    GameObject* popup = PopupIn("GameOverHolder", "GameOver", ui, {320, 380}, "GAME OVER");
    Transform* p = popup->transform();
    auto* c = popup->AddComponent<GameOverPopUp>();
    c->score = Label("GameOverScore", p, kTop, {0, -90}, {300, 50}, "", 34);
    c->highScore = Label("GameOverBest", p, kTop, {0, -140}, {300, 40}, "", 24, kGold);
    Bind(TextButton("RestartButton", p, {0, -40}, {240, 64}, "RESTART", kRed),
         &RestartButton::OnClickRestartButton);
    Bind(TextButton("HomeButton", p, {0, -120}, {240, 64}, "HOME"), &HomeButton::OnClickHomeButton);
    // The X calls the GameOverPopUp already on the popup, whereas RESTART and HOME each get a
    // handler component of their own.
    Bind(LabelledButton("GameOverBack", p, kTopRight, {-10, -10}, {44, 44}, kButton, "X", 24), c,
         &GameOverPopUp::BackToMainMenu);
    return popup;
}

GameObject* BuildSettings(FirstShow* show, Transform* ui) {
    GameObject* popup = PopupIn("SettingsHolder", "SettingsPopUp", ui, {320, 460}, "SETTINGS");
    Transform* p = popup->transform();
    auto* c = popup->AddComponent<SettingsMenu>();
    c->facebookURL = "https://torqueville.example.com/facebook";
    c->twitterURL = "https://torqueville.example.com/twitter";
    c->contactURL = "https://torqueville.example.com/contact";
    tv::Button* sound = TextButton("SoundButton", p, {0, 110}, {240, 64}, "SOUND");
    Bind(sound, c, &SettingsMenu::TurnUpDownSound);
    tv::Image* crossImage =
        IconImage(show, "SoundCross", sound->transform(), kCentre, {0, 0}, 56, dualo_art::Cross, kRed);
    // The cross lies over the middle of the sound button and would otherwise catch presses meant
    // for it.
    crossImage->raycastTarget = false;
    GameObject* cross = crossImage->gameObject();
    cross->SetActive(false);
    c->soundCross = cross;
    const struct {
        const char *name, *text;
        void (SettingsMenu::*op)();
    } links[] = {{"FacebookButton", "FACEBOOK", &SettingsMenu::OpenFacebookPage},
                 {"TwitterButton", "TWITTER", &SettingsMenu::OpenTwitterPage},
                 {"ContactButton", "CONTACT", &SettingsMenu::OpenContact},
                 {"RateButton", "RATE US", &SettingsMenu::RateAsset}};
    // The rows step down by 68 from 30, so the fourth, 56 high at -174, ends at -202, while the
    // popup's edge is at -230. A fifth would need a taller popup.
    float y = 30;
    for (const auto& link : links) {
        Bind(TextButton(link.name, p, {0, y}, {240, 56}, link.text), c, link.op);
        y -= 68;
    }
    return popup;
}

GameObject* BuildStats(Transform* ui) {
    GameObject* popup = PopupIn("StatsHolder", "PlayerStatsPopUp", ui, {340, 420}, "STATISTICS");
    Transform* p = popup->transform();
    auto* c = popup->AddComponent<StatsUI>();
    const struct {
        const char *label, *name;
        tv::Ref<tv::Text> StatsUI::*field;
    } rows[] = {{"HIGH SCORE", "HighScoreText", &StatsUI::highScore},
                {"TOTAL SCORE", "TotalScoreText", &StatsUI::totalScore},
                {"TIME PLAYED", "TimeSpentText", &StatsUI::timeSpent},
                {"RUNS", "NumberOfGamesText", &StatsUI::numberOfGames}};
    float y = -90;
    for (const auto& row : rows) {
        // The label covers x from -160 to 20 and the value 25 to 155, so they stay 5 apart within
        // the popup's width of 340.
        Label(std::string(row.name) + "Label", p, kTop, {-70, y}, {180, 40}, Say(row.label), 20)->alignment =
            tv::TextAnchor::MiddleLeft;
        tv::Text* value = Label(row.name, p, kTop, {90, y}, {130, 40}, "0", 26, kGold);
        value->alignment = tv::TextAnchor::MiddleRight;
        // The row's pointer to member picks the StatsUI field that receives this text, so a new
        // statistic needs a field there and a row above.
        c->*row.field = value;
        y -= 56;
    }
    Bind(TextButton("ClearStatsButton", p, {0, 30}, {200, 56}, "CLEAR", kButton, kBottom), c,
         &StatsUI::ClearStats);
    return popup;
}

}  // namespace

// Call it once for a set of screens, as each call adds a full set of components. dualoGame, games
// and dualoUi are used without a check, so all three must be set.
void BuildDualo(const DualoScreens& screens) {
    // First on the world's root, so that the pictures and sounds are there before any other part
    // of the mini-game wakes.
    auto* show = screens.dualoGame->gameObject()->AddComponent<FirstShow>();
    const std::shared_ptr<tv::RenderTexture> world = BuildWorld(show, screens.dualoGame);

    auto* picture = screens.games->gameObject()->AddComponent<tv::RawImage>();
    // The camera keeps its own shared pointer to the render texture, so the picture lives on when
    // `world` goes out of scope.
    picture->texture = world->texture();
    picture->raycastTarget = false;

    Transform* ui = screens.dualoUi;
    GameObject* root = screens.dualoGame->gameObject();
    auto* uiManager = root->AddComponent<UIManager>();
    // Later objects draw over earlier ones: first the menu and in-game screens, then the dimming
    // panel, then the popups. Making `dim` after the popups would darken them too.
    uiManager->mainMenu = BuildMainMenu(show, ui);
    uiManager->inGameUI = BuildInGame(show, ui);
    GameObject* dim = Panel("DimPanel", ui, kCentre, {0, 0}, {0, 0}, {0, 0, 0, 0.6f})->gameObject();
    dim->GetComponent<tv::RectTransform>()->Stretch();
    dim->SetActive(false);
    uiManager->panel = dim;
    auto* popUps = ui->gameObject()->AddComponent<PopUp>();
    popUps->gameOverPopUp = BuildGameOver(ui);
    popUps->settingsPopUp = BuildSettings(show, ui);
    popUps->playerStatsPopUp = BuildStats(ui);
    uiManager->popUps = popUps;

    // Last: the hub takes the managers above from this object when it wakes.
    root->AddComponent<Managers>();
}
