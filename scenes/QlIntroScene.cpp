/*
 * Builds the sign-in scene, along with a few things that go on after it. Build turns the settings
 * into one shared app config, then creates the managers, the publisher services, a Controller with
 * an object for each view, the account menu, the rate prompt's manager, the on-screen keyboard and
 * last the cursor. A press goes from a GenericUIButton through its listener to a view, menu or
 * controller, held by an engine::Ref that is tested first, so a late press on a destroyed owner
 * does nothing. Line, Button and Field place things from the top of their parent, so y runs
 * negative downwards.
 */
#include "scenes/QlIntroScene.h"

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SceneUtility.h"
#include "game/core/TimerUtility.h"
#include "game/room/AudioCatalogue.h"
#include "game/room/AudioManager.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/InputManager.h"
#include "game/ui/RoomFocusManager.h"
#include "publisher/AesEncryption.h"
#include "publisher/CogMenu.h"
#include "publisher/Configuration.h"
#include "publisher/Controller.h"
#include "publisher/CreateEmailView.h"
#include "publisher/CreateLandingView.h"
#include "publisher/CreatePhoneOTPView.h"
#include "publisher/CreatePhoneView.h"
#include "publisher/FirebaseController.h"
#include "publisher/GooglePlayManager.h"
#include "publisher/LoadingView.h"
#include "publisher/LoginEmailView.h"
#include "publisher/LoginLandingView.h"
#include "publisher/LoginPhoneOTPView.h"
#include "publisher/LoginPhoneView.h"
#include "publisher/LoginTexts.h"
#include "publisher/LoginView.h"
#include "publisher/PublisherServiceHost.h"
#include "publisher/PauseAccountMenu.h"
#include "publisher/QLVintaroAPI.h"
#include "publisher/LoginKeyboard.h"
#include "publisher/RateMeManager.h"
#include "publisher/SegmentAPI.h"
#include "publisher/SegmentGameStartedManager.h"
#include "publisher/Spinner.h"
#include "publisher/UIFader.h"
#include "publisher/UpdateGameView.h"
#include "publisher/WebAuthenticationFlow.h"
#include "scenes/DialogueBox.h"
#include "scenes/PauseMenuScreen.h"
#include "scenes/SceneParts.h"

using engine::Color;
using engine::GameObject;
using engine::HorizontalAlignment;
using engine::Vector2;
using QLVintaroDemo::Controller;

namespace {

const Color kBackdrop(0.09f, 0.11f, 0.17f, 1.0f);
const Color kCard(0.16f, 0.19f, 0.28f, 1.0f);
const Color kPrimary(0.22f, 0.56f, 0.86f, 1.0f);
const Color kSecondary(0.33f, 0.37f, 0.48f, 1.0f);
const Color kError(1.0f, 0.45f, 0.42f, 1.0f);
const Color kMuted(0.72f, 0.75f, 0.82f, 1.0f);
// The rate prompt comes up once a run after this much play.
constexpr double kRateAfterMinutes = 40.0;

// Anchored to the parent's top centre, so a y of -50 is 50 units below the top edge. The box is
// 1.6 times the font size high: size 20 gives 32. An empty text is set as it is, without a lookup,
// for lines that get their words later.
engine::Text& Line(GameObject& parent, const std::string& name, const std::string& text, float y, int size, Color colour,
                   float width = 560) {
    engine::Text& t = SceneParts::Plain(parent, name, {0.5f, 1.0f}, {0, y}, {width, size * 1.6f}, size, colour);
    t.SetText(text.empty() ? text : LoginTexts::Get(text));
    return t;
}

// A button of a view: it acts only while the view takes input (no busy signal over it).
MwButtons::GenericUIButton& Button(GameObject& parent, View& view, const std::string& name, const std::string& label, float y,
                                   Color colour, std::function<void()> action, float width = 360, float x = 0) {
    auto& box = SceneParts::Panel(parent, name, {0.5f, 1.0f}, {x, y}, {width, 52}, colour);
    box.SetPivot({0.5f, 0.5f});
    SceneParts::Plain(*box.gameObject(), "Label", {0.5f, 0.5f}, {0, 0}, {width, 52}, 24, Color::white()).SetText(LoginTexts::Get(label));
    box.gameObject()->AddComponent<engine::BoxCollider2D>().size = {width, 52};
    auto& button = box.gameObject()->AddComponent<MwButtons::GenericUIButton>();
    button.canBeSelected = true;
    // The listener is kept by the button and can run after the view has gone, so it holds a Ref
    // and tests it before asking Interactive. The question is asked at each press, not when the
    // button is built, so the button goes dead and comes back with the view's state.
    engine::Ref<View> owner(&view);
    button.selectEvent.AddListener([owner, action = std::move(action)] {
        if (owner && owner->Interactive()) action();
    });
    return button;
}

// A button outside the views (the account menu, the rate prompt).
MwButtons::GenericUIButton& PlainButton(GameObject& parent, const std::string& name, const std::string& label, Vector2 anchor,
                                        Vector2 position, float width, Color colour, std::function<void()> action) {
    // Unlike Button, this one shows the label exactly as given: callers translate it first, and
    // the keyboard passes bare characters.
    auto& box = SceneParts::Panel(parent, name, anchor, position, {width, 48}, colour);
    box.SetPivot({0.5f, 0.5f});
    SceneParts::Plain(*box.gameObject(), "Label", {0.5f, 0.5f}, {0, 0}, {width, 48}, 22, Color::white()).SetText(label);
    box.gameObject()->AddComponent<engine::BoxCollider2D>().size = {width, 48};
    auto& button = box.gameObject()->AddComponent<MwButtons::GenericUIButton>();
    button.canBeSelected = true;
    // With a null action no listener is added, since calling an empty std::function throws. The
    // rate prompt uses this and hands the bare buttons to its RateMeView.
    if (action) button.selectEvent.AddListener(std::move(action));
    return button;
}

// A canvas of its own over whatever scene is on screen, shaded.
GameObject* OverScreen(const std::string& name, int sortingOrder) {
    // Created without a parent, so the pop-up does not depend on the scene's canvas and closes by
    // destroying this one object. The sorting order decides what lies on top: the account question
    // at 950 comes over the rate prompt at 900.
    GameObject* root = GameObject::Create(name);
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    auto& scaler = root->AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1280, 720};
    auto& shade = engine::RectTransform::Create(*root, "Shade");
    shade.StretchToParent();
    shade.gameObject()->AddComponent<engine::Image>().color = Color(0, 0, 0, 0.6f);
    return root;
}

// A pop-up's hold on the controller's focus: it takes it when it opens (a controller in a menu
// moves between the pop-up's buttons alone) and gives it back to where it was when it goes.
class PopupFocus : public engine::Component {
public:
    void OnDestroy() override {
        // Runs however the pop-up goes, since it hangs on the root's destruction and not on a
        // button. The manager may already be gone when everything is torn down, hence the test.
        if (auto* controllers = ManagerUtility::GetManager<ControllerManager>()) controllers->RefocusStoredSelectable(true);
    }
};

void TakeControllerFocus(GameObject& root, DirectionalSelectableForController& first) {
    root.AddComponent<PopupFocus>();
    if (auto* controllers = ManagerUtility::GetManager<ControllerManager>()) {
        // The current focus must be stored before the new one is set; the other way round the
        // pop-up's own button would be remembered, and the focus would go back to something
        // destroyed.
        controllers->StoreCurrentSelectable();
        controllers->SetDefaultFocusForState(&first);
    }
}

// Buttons that the D-pad walks through in order, the last back to the first.
void LinkForController(const std::vector<MwButtons::GenericUIButton*>& buttons, bool across) {
    // With across the buttons are linked left and right, otherwise up and down; the other two
    // directions are left untouched. A single button links to itself, and an empty list does
    // nothing.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto* next = buttons[(i + 1) % buttons.size()];
        // Adding size - 1 steps back without going below zero in unsigned arithmetic. With three
        // buttons, index 0 gives (0 + 2) % 3 = 2 here, and index 2 gives 3 % 3 = 0 for next.
        auto* previous = buttons[(i + buttons.size() - 1) % buttons.size()];
        buttons[i]->isDirectionalSelectable = true;
        buttons[i]->canBeFocussedOnPause = true;
        // The button in focus shows lighter.
        if (auto* image = buttons[i]->GetComponent<engine::Image>()) {
            buttons[i]->recolourOnFocus = true;
            buttons[i]->imageToRecolour = image;
            // The image's present colour becomes the resting colour, so a button must have its
            // final colour before it is linked.
            buttons[i]->defaultColour = image->color;
            // Moves each channel 35% of the way to white and keeps the alpha, so a channel cannot
            // pass 1: a red of 0.33 becomes 0.33 + 0.67 * 0.35 = 0.5645.
            buttons[i]->focusColour = Color(image->color.r + (1 - image->color.r) * 0.35f, image->color.g + (1 - image->color.g) * 0.35f,
                                            image->color.b + (1 - image->color.b) * 0.35f, image->color.a);
        }
        (across ? buttons[i]->rightSelectionObject : buttons[i]->downSelectionObject) = next;
        (across ? buttons[i]->leftSelectionObject : buttons[i]->upSelectionObject) = previous;
    }
}

// The rate prompt's pop-up, on a canvas of its own over whatever scene is on screen.
Quillory::RateMeExperience::RateMeView* BuildRatePrompt() {
    GameObject* root = OverScreen("RatePrompt", 900);
    auto& panel = SceneParts::Panel(*root, "Panel", {0.5f, 0.5f}, {0, 0}, {520, 330}, kCard);
    panel.SetPivot({0.5f, 0.5f});
    GameObject& p = *panel.gameObject();
    Line(p, "Title", LoginTexts::Get("Enjoying the shop?"), -50, 30, Color::white(), 480);
    Line(p, "Lead", LoginTexts::Get("A rating helps other players find the game."), -95, 20, kMuted, 480);
    auto& view = root->AddComponent<Quillory::RateMeExperience::RateMeView>();
    view._parentObject = root;
    view._leaveRatingButton = &PlainButton(p, "LeaveRating", LoginTexts::Get("Leave a rating"), {0.5f, 1.0f}, {0, -160}, 300, kPrimary, nullptr);
    view._contactUsButton = &PlainButton(p, "ContactUs", LoginTexts::Get("Contact us"), {0.5f, 1.0f}, {0, -218}, 300, kSecondary, nullptr);
    view._closeButton = &PlainButton(p, "Close", LoginTexts::Get("Close"), {0.5f, 1.0f}, {0, -276}, 300, kSecondary, nullptr);
    LinkForController({view._leaveRatingButton, view._contactUsButton, view._closeButton}, false);
    // The focus starts on Close, so a confirm press made just as the prompt appears lands there
    // and not on the rating.
    TakeControllerFocus(*root, *view._closeButton);
    return &view;
}

// A question over whatever is on screen (the pause menu too), with "yes" and "no".
void AskOverScreen(const std::string& question, std::function<void()> yes) {
    GameObject* root = OverScreen("AccountQuestion", 950);
    auto& panel = SceneParts::Panel(*root, "Panel", {0.5f, 0.5f}, {0, 0}, {560, 220}, kCard);
    panel.SetPivot({0.5f, 0.5f});
    Line(*panel.gameObject(), "Question", question, -60, 22, Color::white(), 520);
    engine::Ref<GameObject> self(root);
    auto& ok = PlainButton(*panel.gameObject(), "Yes", LoginTexts::Get("Yes"), {0.5f, 1.0f}, {-110, -150}, 180, kPrimary,
                           [self, yes = std::move(yes)] {
                               // The question is sent away first and the action runs after, so the
                               // action may open another pop-up or leave the scene without having
                               // to close this one. With an empty action the button just closes
                               // the question.
                               if (self) engine::Destroy(self.Get());
                               if (yes) yes();
                           });
    auto& no = PlainButton(*panel.gameObject(), "No", LoginTexts::Get("No"), {0.5f, 1.0f}, {110, -150}, 180, kSecondary, [self] {
        if (self) engine::Destroy(self.Get());
    });
    LinkForController({&ok, &no}, true);
    // The focus starts on No, so a hasty confirm press declines.
    TakeControllerFocus(*root, no);
}

// The on-screen keyboard along the bottom of the screen, under the pointer's cursor: four rows
// of characters an e-mail address, a phone number, a password or a code needs, and a row with
// shift, "+", space, delete and done.
void BuildKeyboard(GameObject& canvas, InputManager& input) {
    // The component sits on the host, which stays active, while only the panel is shown and
    // hidden; on the panel it would be switched off together with the keys.
    auto& host = engine::RectTransform::Create(canvas, "KeyboardHost");
    host.StretchToParent();
    auto& keyboard = host.gameObject()->AddComponent<LoginKeyboard>();
    keyboard.input = &input;
    auto& panel = SceneParts::Panel(*host.gameObject(), "Keyboard", {0.5f, 0.0f}, {0, 154}, {1000, 300}, kCard);
    panel.SetPivot({0.5f, 0.5f});
    keyboard.panel = panel.gameObject();
    engine::Ref<LoginKeyboard> kb(&keyboard);
    const char* rows[] = {"1234567890", "qwertyuiop", "asdfghjkl@", "zxcvbnm._-"};
    for (int r = 0; r < 4; ++r) {
        for (int i = 0; rows[r][i]; ++i) {
            const std::string key(1, rows[r][i]);
            // Keys are 84 wide at steps of 92, so ten of them run evenly from -414 to 414 around
            // the middle, with gaps of 8. Rows are 56 apart: -34, -90, -146 and -202, which leaves
            // -262 for the fifth row.
            auto& button = PlainButton(*panel.gameObject(), "Key " + key, key, {0.5f, 1.0f},
                                       {-414.0f + 92.0f * static_cast<float>(i), -34.0f - 56.0f * static_cast<float>(r)}, 84,
                                       kSecondary, [kb, key] { if (kb) kb->Type(key); });
            // Only letters go into the list, as digits and signs have no upper case; each entry
            // pairs the key's label with its lower-case letter. The cast is needed because isalpha
            // must not be given a negative char value.
            if (std::isalpha(static_cast<unsigned char>(rows[r][i])))
                keyboard.letters.push_back({button.gameObject()->FindChild("Label")->GetComponent<engine::Text>(), rows[r][i]});
        }
    }
    // The last row is placed by hand, as its keys differ in width. It runs from -453 (-388 less
    // half of 130) to 453 (368 plus half of 170), close to the 456 at which the rows above end.
    PlainButton(*panel.gameObject(), "Key Shift", "Aa", {0.5f, 1.0f}, {-388, -262}, 130, kSecondary,
                [kb] { if (kb) kb->ToggleShift(); });
    PlainButton(*panel.gameObject(), "Key +", "+", {0.5f, 1.0f}, {-273, -262}, 84, kSecondary, [kb] { if (kb) kb->Type("+"); });
    PlainButton(*panel.gameObject(), "Key Space", LoginTexts::Get("Space"), {0.5f, 1.0f}, {-51, -262}, 360, kSecondary,
                [kb] { if (kb) kb->Type(" "); });
    PlainButton(*panel.gameObject(), "Key Delete", LoginTexts::Get("Delete"), {0.5f, 1.0f}, {210, -262}, 130, kSecondary,
                [kb] { if (kb) kb->Erase(); });
    PlainButton(*panel.gameObject(), "Key Done", LoginTexts::Get("Done"), {0.5f, 1.0f}, {368, -262}, 170, kPrimary,
                [kb] { if (kb) kb->Close(); });
    panel.gameObject()->SetActive(false);
}

// The pause menu's account page, added under the scene's managers by every menu built after the
// login scene registered it.
void AddPauseAccountMenu(GameObject& managers) { managers.AddComponent<PauseAccountMenu>().ask = AskOverScreen; }

// The pause menu's "Rate the game": the same pop-up, over the menu.
GameObject* PauseRatePrompt(GameObject*) {
    // The object passed in is left unused, because the prompt brings its own root canvas. The view
    // sits on that root, so the returned object is the whole pop-up.
    auto* view = BuildRatePrompt();
    return view ? view->gameObject() : nullptr;
}

engine::InputField& Field(GameObject& parent, View& view, const std::string& name, const std::string& placeholder, float y,
                          engine::InputField::ContentType type, float x = 0, float width = 460) {
    auto& box = SceneParts::Panel(parent, name, {0.5f, 1.0f}, {x, y}, {width, 52}, Color(0.96f, 0.96f, 0.98f, 1.0f));
    box.SetPivot({0.5f, 0.5f});
    // The text keeps 15 units of margin at each side. Fields under 100 wide centre it, which
    // applies to the code boxes: at 56 wide they have 26 left for one digit.
    engine::Text& text = SceneParts::Plain(*box.gameObject(), "Text", {0.5f, 0.5f}, {0, 0}, {width - 30, 52}, 22, Color::black(),
                                           width < 100 ? HorizontalAlignment::Center : HorizontalAlignment::Left);
    auto& field = box.gameObject()->AddComponent<engine::InputField>();
    field.textComponent = &text;
    field.placeholder = placeholder.empty() ? placeholder : LoginTexts::Get(placeholder);
    field.contentType = type;
    field.SetTextWithoutNotify("");
    box.gameObject()->AddComponent<engine::BoxCollider2D>().size = {width, 52};
    auto& button = box.gameObject()->AddComponent<MwButtons::GenericUIButton>();
    button.canBeSelected = true;
    engine::Ref<engine::InputField> target(&field);
    engine::Ref<View> owner(&view);
    // A press on the box reaches the field through its button, and is ignored while the view takes
    // no input or once either object is gone.
    button.selectEvent.AddListener([target, owner] {
        if (target && owner && owner->Interactive()) target->ActivateInputField();
    });
    return field;
}

engine::Text& ErrorLine(GameObject& parent, float y) {
    engine::Text& t = Line(parent, "Error", "", y, 20, kError, 560);
    t.gameObject()->SetActive(false);
    return t;
}

// A view: a card in the middle of the screen with a title, under the controller's object.
template <class V>
V& MakeView(GameObject& controllerObject, const std::string& name, const std::string& title, GameObject*& card) {
    // The card parameter is a reference to the caller's pointer and is left pointing at the new
    // card. Build uses one such variable for all views, and its lambdas capture it by reference,
    // so a view's controls must be added before the next MakeView call or they end up on the wrong
    // card.
    auto& rect = engine::RectTransform::Create(controllerObject, name);
    rect.StretchToParent();
    rect.gameObject()->AddComponent<engine::CanvasGroup>();
    auto& panel = SceneParts::Panel(*rect.gameObject(), "Card", {0.5f, 0.5f}, {0, 0}, {640, 560}, kCard);
    panel.SetPivot({0.5f, 0.5f});
    card = panel.gameObject();
    Line(*card, "Title", title, -50, 34, Color::white());
    V& view = rect.gameObject()->AddComponent<V>();
    auto& fader = rect.gameObject()->AddComponent<UIFader>();
    // Finds the group added above, which therefore has to be on the object before this line.
    fader._canvasGroup = rect.gameObject()->GetComponent<engine::CanvasGroup>();
    fader._fadeInDuration = 0.25f;
    return view;
}

}  // namespace

namespace {
// The publisher's web pages (terms, privacy, help, ratings, account deletion) are under the
// sign-on service's address.
void SetWebPages(const std::string& base) {
    // The paths are joined on without a separator, so a base that is not empty must end in a
    // slash. Build calls this at once, and the readiness function calls it again when a local
    // service has reported its address, replacing what was set before. Without a base the ratings
    // address is left empty.
    CogMenu::webPagesBase = base;
    Quillory::RateMeExperience::RateMeView::ratingsPageUrl = base.empty() ? std::string() : base + "games/rate";
    Quillory::RateMeExperience::RateMeView::helpPageUrl = base + "help";
}
}  // namespace

void QlIntroScene::Build() { Build(PublisherSettings::Load()); }

void QlIntroScene::Build(const PublisherSettings& settings) {
    // Texts are looked up while the views are built below, so this has to come first.
    LoginTexts::Initialize();
    PauseMenuScreen::SetAccountMenu(&AddPauseAccountMenu);
    PauseMenuScreen::SetRatePrompt(&PauseRatePrompt);
    SceneUtility::currentScene = SceneUtility::Scene::QlIntro;
    // Started here but not waited for: the dependenciesReady function below asks for its state
    // later.
    PublisherServiceHost::Start(settings);
    AesEncryption::SetKey(settings.cacheKey);

    // One config object, shared by Configuration, FirebaseController and the readiness function.
    // An address filled in later is seen through all of them, as long as they read it from here
    // and keep no copy.
    auto appConfig = std::make_shared<DemoAppConfig>();
    auto& api = appConfig->qlVintaroApiConfig;
    // An empty apiUri means that the local service is in use and its address is not known yet;
    // dependenciesReady fills it in. The sign-on address falls back to the account address, so
    // with the local service both are empty unless a sign-on service is set.
    api.apiUri = settings.usesLocalService() ? std::string() : settings.accountService;
    api.ssoUri = settings.signOnService.empty() ? api.apiUri : settings.signOnService;
    api.androidClientId = settings.clientId;
    api.androidSecret = settings.clientSecret;
    SetWebPages(api.ssoUri);
    appConfig->segmentApiConfig.eventSource = "cardshop_desktop";
    appConfig->segmentApiConfig.writeKey = settings.analyticsWriteKey;
    appConfig->gameSceneName = "zedoRoda";

    GameObject* root = GameObject::Create("Managers");
    GameObject::CreateChild(root, "Registry")->AddComponent<ManagerUtility>();
    root->AddComponent<TimerUtility>();
    root->AddComponent<InputManager>();
    root->AddComponent<CursorManager>();
    root->AddComponent<ControllerManager>();
    root->AddComponent<RoomFocusManager>();
    AudioCatalogue::LoadAssetInto(root->AddComponent<AudioManager>(), "audio/catalogue");

    GameObject* publisher = GameObject::Create("Publisher");
    auto& configuration = publisher->AddComponent<Configuration>();
    configuration.appConfig = appConfig;
    GameObject::CreateChild(publisher, "QLVintaroAPI")->AddComponent<QLVintaroAPI>().config = &configuration;
    GameObject::CreateChild(publisher, "SegmentAPI")->AddComponent<SegmentAPI>().config = &configuration;
    GameObject::CreateChild(publisher, "SegmentGameStarted")->AddComponent<SegmentGameStartedManager>();
    GameObject::CreateChild(publisher, "GooglePlay")->AddComponent<GooglePlayManager>();
    auto& firebase = publisher->AddComponent<FirebaseController>();
    firebase.appConfig = appConfig;
    firebase._dataDogSettings = std::make_shared<engine::sdk::MonitoringOptions>();
    // Says whether start-up may go on. It copies the shared pointer, so the config lives as long
    // as the function does. It can be asked repeatedly: once the address is filled in, the next
    // call skips the block.
    firebase.dependenciesReady = [appConfig] {
        const auto state = PublisherServiceHost::state();
        // Only an empty address is replaced, so a configured remote service keeps its own. The
        // sign-on address is judged separately: if that one was configured, it stays and the API
        // address alone is filled in.
        if (state == PublisherServiceHost::State::Ready && appConfig->qlVintaroApiConfig.apiUri.empty()) {
            appConfig->qlVintaroApiConfig.apiUri = PublisherServiceHost::apiBase();
            if (appConfig->qlVintaroApiConfig.ssoUri.empty()) appConfig->qlVintaroApiConfig.ssoUri = PublisherServiceHost::apiBase();
            SetWebPages(appConfig->qlVintaroApiConfig.ssoUri);
        }
        // A failed service ends the wait as well, which would otherwise go on for good. The
        // address may then still be empty, and the code that goes on from here has to expect that.
        return state == PublisherServiceHost::State::Ready || state == PublisherServiceHost::State::Failed;
    };

    GameObject* canvas = SceneParts::ScreenCanvas("Canvas", {1280, 720});
    auto& backdrop = engine::RectTransform::Create(*canvas, "Backdrop");
    backdrop.StretchToParent();
    backdrop.gameObject()->AddComponent<engine::Image>().color = kBackdrop;
    SceneParts::Plain(*canvas, "Product", {0.5f, 1.0f}, {0, -34}, {800, 40}, 26, kMuted).SetText(engine::Application::productName());

    auto& controllerRect = engine::RectTransform::Create(*canvas, "Controller");
    controllerRect.StretchToParent();
    auto& controller = controllerRect.gameObject()->AddComponent<Controller>();
    controller.config = &configuration;
    controller.FirebaseController = &firebase;
    controller.webPagesBase = api.ssoUri;
    GameObject& c = *controllerRect.gameObject();
    engine::Ref<Controller> ctl(&controller);
    GameObject* card = nullptr;

    {
        auto& v = MakeView<LoadingView>(c, "Loading", "Welcome", card);
        v.loadingText = &Line(*card, "LoadingText", "Getting things ready...", -300, 24, kMuted);
        auto& spinner = SceneParts::Panel(*card, "Spinner", {0.5f, 1.0f}, {0, -220}, {48, 48}, kPrimary);
        spinner.SetPivot({0.5f, 0.5f});
        spinner.gameObject()->AddComponent<Spinner>();
        v.errorTexts = {&ErrorLine(*card, -380)};
        controller.LoadingView = v.gameObject();
    }
    {
        auto& v = MakeView<LoginView>(c, "Login", LoginTexts::Get("Sign in to play"), card);
        auto& flow = v.gameObject()->AddComponent<WebAuthenticationFlow>();
        v.authenticationFlow = &flow;
        engine::Ref<LoginView> view(&v);
        // The view's own controls wait while the browser is out.
        const auto unlessWaiting = [view](void (LoginView::*act)()) {
            return [view, act] {
                if (view && !view->WaitingForBrowser()) (view.Get()->*act)();
            };
        };
        Line(*card, "Lead", LoginTexts::Get("Your account keeps your shop safe between devices."), -100, 20, kMuted);
        auto& web = Button(*card, v, "WebLogIn", LoginTexts::Get("Sign in with the browser"), -160, kPrimary,
                           unlessWaiting(&LoginView::DisplayLoginWebView), 420);
        // Gives the view the text on the button. The lookup depends on the name "Label" that
        // Button gives its text; renaming it there would break this chain of calls.
        v.loginText = web.gameObject()->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>();
        auto& webCreate = Button(*card, v, "WebCreate", LoginTexts::Get("New account in the browser"), -222, kPrimary,
                                 unlessWaiting(&LoginView::OpenCreateAccountURL), 420);
        v.createAccountText = webCreate.gameObject()->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>();
        Button(*card, v, "LogIn", LoginTexts::Get("Log in here"), -284, kSecondary, unlessWaiting(&LoginView::NativeLogin), 420);
        Button(*card, v, "Create", LoginTexts::Get("Create an account here"), -346, kSecondary,
               unlessWaiting(&LoginView::NativeCreate), 420);
        v.errorTexts = {&ErrorLine(*card, -392)};
        // The notice fills the card, so its line and button use the card's own coordinates, and
        // switching this one object shows or hides both. It starts hidden.
        auto& notice = engine::RectTransform::Create(*card, "Offline");
        notice.StretchToParent();
        Line(*notice.gameObject(), "Text", LoginTexts::Get("The account service cannot be reached right now."), -424, 20, kError);
        Button(*notice.gameObject(), v, "PlayOffline", LoginTexts::Get("Play offline"), -470, Color(0.3f, 0.62f, 0.36f, 1.0f),
               unlessWaiting(&LoginView::OnPlayOfflineClicked), 220);
        notice.gameObject()->SetActive(false);
        v.offlineNotice = notice.gameObject();
        // Not wrapped in unlessWaiting, so quitting does not depend on the browser; the
        // Interactive test in Button still applies.
        Button(*card, v, "Quit", LoginTexts::Get("Quit"), -530, kSecondary, [] { engine::Application::Quit(); }, 200);
        // Over the whole screen while the sign-in page is open in the browser.
        auto& dim = engine::RectTransform::Create(*v.gameObject(), "Dimmer");
        dim.StretchToParent();
        auto& dimImage = dim.gameObject()->AddComponent<engine::Image>();
        dimImage.color = Color(0.02f, 0.03f, 0.06f, 0.88f);
        SceneParts::Plain(*dim.gameObject(), "Text", {0.5f, 0.5f}, {0, 60}, {900, 40}, 26, Color::white())
            .SetText(LoginTexts::Get("Finish signing in in your browser, then come back here."));
        // Built by hand and not with Button, which would tie it to the view's Interactive state
        // and to the top edge. Its listener tests neither that nor WaitingForBrowser, because the
        // wait is just when cancelling is needed.
        auto& cancel = SceneParts::Panel(*dim.gameObject(), "Cancel", {0.5f, 0.5f}, {0, -30}, {240, 52}, kSecondary);
        cancel.SetPivot({0.5f, 0.5f});
        SceneParts::Plain(*cancel.gameObject(), "Label", {0.5f, 0.5f}, {0, 0}, {240, 52}, 24, Color::white())
            .SetText(LoginTexts::Get("Cancel"));
        cancel.gameObject()->AddComponent<engine::BoxCollider2D>().size = {240, 52};
        auto& cancelButton = cancel.gameObject()->AddComponent<MwButtons::GenericUIButton>();
        cancelButton.canBeSelected = true;
        cancelButton.selectEvent.AddListener([view] {
            if (view) view->CancelWebLogin();
        });
        v.dimmer = &dimImage;
        dim.gameObject()->SetActive(false);
        controller.LoginView = v.gameObject();
    }
    // Shared body of the two landing views, which need inputFields, errorTexts and OnNextClicked
    // in common. The title is passed but not drawn, as MakeView has already drawn it.
    const auto landing = [&](auto& v, const std::string& title, std::function<void()> back) {
        v.inputFields = {&Field(*card, v, "UserInput", "E-mail address or phone number", -150,
                                engine::InputField::ContentType::Standard)};
        v.errorTexts = {&ErrorLine(*card, -200)};
        Button(*card, v, "Next", "Next", -260, kPrimary, [view = engine::Ref<std::remove_reference_t<decltype(v)>>(&v)] {
            if (view) view->OnNextClicked();
        });
        Button(*card, v, "Back", "Back", -330, kSecondary, std::move(back));
        (void)title;
    };
    {
        auto& v = MakeView<LoginLandingView>(c, "LoginLanding", "Log in", card);
        landing(v, "Log in", [ctl] { if (ctl) ctl->OnBackToLoginClicked(); });
        v.bottomText = &Line(*card, "Bottom", "Type the e-mail address or phone number of your account.", -420, 18, kMuted);
        controller.LoginLanding = v.gameObject();
    }
    {
        auto& v = MakeView<CreateLandingView>(c, "CreateLanding", "Create an account", card);
        landing(v, "Create an account", [ctl] { if (ctl) ctl->OnBackToLoginClicked(); });
        engine::Ref<CreateLandingView> view(&v);
        Button(*card, v, "HaveAccount", "I have an account", -400, kSecondary, [view] { if (view) view->OnLoginClicked(); });
        controller.CreateLanding = v.gameObject();
    }
    // Shared by the two e-mail views. The main action comes in as a function because its method
    // differs, OnLoginClicked in one and OnCreateClicked in the other, while OnBackClicked is
    // common to both.
    const auto passwordView = [&](auto& v, const std::string& action, std::function<void()> go) {
        v.emailDisplay = {&Field(*card, v, "Email", "", -130, engine::InputField::ContentType::EmailAddress)};
        v.inputFields = {&Field(*card, v, "Password", "Password", -200, engine::InputField::ContentType::Password)};
        v.errorTexts = {&ErrorLine(*card, -250)};
        Button(*card, v, "Go", action, -310, kPrimary, std::move(go));
        Button(*card, v, "Back", "Back", -380, kSecondary, [view = engine::Ref<std::remove_reference_t<decltype(v)>>(&v)] {
            if (view) view->OnBackClicked();
        });
    };
    {
        auto& v = MakeView<LoginEmailView>(c, "LoginEmail", "Log in with e-mail", card);
        engine::Ref<LoginEmailView> view(&v);
        passwordView(v, "Log in", [view] { if (view) view->OnLoginClicked(); });
        Button(*card, v, "Forgot", "Forgot password?", -450, kSecondary, [view] { if (view) view->ForgotPasswordClicked(); });
        controller.LoginEmail = v.gameObject();
    }
    {
        auto& v = MakeView<CreateEmailView>(c, "CreateEmail", "Choose a password", card);
        engine::Ref<CreateEmailView> view(&v);
        passwordView(v, "Create account", [view] { if (view) view->OnCreateClicked(); });
        Line(*card, "Hint", "At least 8 characters.", -450, 18, kMuted);
        controller.CreateEmail = v.gameObject();
    }
    // Both phone views have the same method names, so this needs no callbacks. The listeners copy
    // the Ref and do not capture v, because they outlive this call and may outlive the view.
    const auto phoneView = [&](auto& v) {
        using V = std::remove_reference_t<decltype(v)>;
        engine::Ref<V> view(&v);
        v.phoneDisplay = {&Field(*card, v, "Phone", "", -130, engine::InputField::ContentType::PhoneNumber)};
        v.errorTexts = {&ErrorLine(*card, -180)};
        Button(*card, v, "SendText", "Send the code by text", -240, kPrimary, [view] { if (view) view->OnClickSendText(); });
        auto& whatsApp = Button(*card, v, "SendWhatsApp", "Send the code by WhatsApp", -310, kSecondary,
                                [view] { if (view) view->OnClickSendWhatsApp(); });
        v.whatsAppButtons = {whatsApp.gameObject()};
        Button(*card, v, "Back", "Back", -380, kSecondary, [view] { if (view) view->OnBackClicked(); });
        Line(*card, "NoSms", "No text message is sent here: the game's own service gives the code only to a file a developer names.", -450, 17,
             kMuted, 600);
    };
    {
        auto& v = MakeView<LoginPhoneView>(c, "LoginPhone", "Log in with your phone", card);
        phoneView(v);
        controller.LoginPhone = v.gameObject();
    }
    {
        auto& v = MakeView<CreatePhoneView>(c, "CreatePhone", "Create an account by phone", card);
        phoneView(v);
        controller.CreatePhone = v.gameObject();
    }
    const auto codeView = [&](auto& v) {
        using V = std::remove_reference_t<decltype(v)>;
        engine::Ref<V> view(&v);
        v.PhoneNumbers = {&Line(*card, "Number", "", -110, 22, kMuted)};
        // One code entry: six fields of one character, with an underline that turns red on a
        // refused code.
        for (int i = 0; i < 6; ++i) {
            // Boxes 56 wide at steps of 70 leave gaps of 14, with centres from -175 to 175. Their
            // outer edges lie at -203 and 203, and the underline of 416 goes 5 past each. They are
            // added from left to right, so the index in OTP0 is the digit's place in the code.
            auto& f = Field(*card, v, "Code" + std::to_string(i), "", -180, engine::InputField::ContentType::IntegerNumber,
                            -175.0f + 70.0f * static_cast<float>(i), 56);
            f.characterLimit = 1;
            v.OTP0.push_back(&f);
        }
        auto& border = SceneParts::Panel(*card, "Underline", {0.5f, 1.0f}, {0, -212}, {416, 4}, kPrimary);
        border.SetPivot({0.5f, 0.5f});
        v.BottomOTPBorder = {border.gameObject()};
        v.errorTexts = {&ErrorLine(*card, -250)};
        // Has the card's own colour, so just the orange label shows and it reads like a link.
        auto& again = Button(*card, v, "SendAgain", LoginTexts::Get("Send Again"), -320, kCard,
                             [view] { if (view) view->ClickSendAgain(); });
        // The button's type depends on v, so the compiler needs the template keyword to read the
        // angle bracket as the start of a template argument.
        engine::Text* label = again.gameObject()->transform()->Find("Label")->gameObject()->template GetComponent<engine::Text>();
        label->color = Color(0.95686275f, 0.45882353f, 0.12941177f, 1.0f);
        v.SendAgain = again.gameObject();
        v.SendAgainCountdownText = {label};
        Button(*card, v, "Back", LoginTexts::Get("Back"), -400, kSecondary, [view] { if (view) view->OnBackClicked(); });
    };
    {
        auto& v = MakeView<LoginPhoneOTPView>(c, "LoginOTP", "Type the code", card);
        codeView(v);
        controller.LoginOTP = v.gameObject();
    }
    {
        auto& v = MakeView<CreatePhoneOTPView>(c, "CreateOTP", "Type the code", card);
        codeView(v);
        controller.CreateOTP = v.gameObject();
    }
    {
        auto& v = MakeView<UpdateGameView>(c, "UpdateGame", "Update needed", card);
        engine::Ref<UpdateGameView> view(&v);
        Line(*card, "Lead", "This version of the game is too old to play. Please update it.", -130, 20, kMuted);
        Button(*card, v, "Update", "Update", -220, kPrimary, [view] { if (view) view->UpdateMyApp(); });
        Button(*card, v, "Quit", "Quit", -290, kSecondary, [] { engine::Application::Quit(); }, 200);
        v.errorTexts = {&ErrorLine(*card, -350)};
        controller.UpdateGameView = v.gameObject();
    }
    {
        // Made after the views under the same parent and stretched over all of it, so that it lies
        // above whichever view is showing.
        auto& busy = engine::RectTransform::Create(c, "LoadSignal");
        busy.StretchToParent();
        busy.gameObject()->AddComponent<engine::Image>().color = Color(0, 0, 0, 0.45f);
        auto& spinner = SceneParts::Panel(*busy.gameObject(), "Spinner", {0.5f, 0.5f}, {0, 0}, {56, 56}, kPrimary);
        spinner.SetPivot({0.5f, 0.5f});
        spinner.gameObject()->AddComponent<Spinner>();
        controller.LoadSignal = busy.gameObject();
    }
    {
        // The account menu: a cog in the top right corner opening the account entries.
        auto& cogRoot = engine::RectTransform::Create(*canvas, "AccountMenu");
        cogRoot.StretchToParent();
        auto& cog = cogRoot.gameObject()->AddComponent<CogMenu>();
        engine::Ref<CogMenu> menu(&cog);
        // Holds the Account button and the list, so hiding it takes away both, while the list
        // alone can be opened and closed under the button.
        auto& drop = engine::RectTransform::Create(*cogRoot.gameObject(), "DropDown");
        drop.StretchToParent();
        PlainButton(*drop.gameObject(), "Cog", LoginTexts::Get("Account"), {1.0f, 1.0f}, {-100, -34}, 160, kSecondary,
                    [menu] { if (menu) menu->ToggleMenu(); });
        // The panel's 236 units fit four entries: the fourth, centred at -200 and 48 high, ends at
        // -224. The delete entry at -256 lies below that edge; CogMenu receives both that entry
        // and the list's rectangle to work with.
        auto& list = SceneParts::Panel(*drop.gameObject(), "Options", {1.0f, 1.0f}, {-150, -323}, {260, 236}, kCard);
        list.SetPivot({0.5f, 0.5f});
        GameObject& o = *list.gameObject();
        PlainButton(o, "Terms", LoginTexts::Get("Terms"), {0.5f, 1.0f}, {0, -32}, 230, kSecondary, [] { CogMenu::OpenTerms(); });
        PlainButton(o, "Privacy", LoginTexts::Get("Privacy policy"), {0.5f, 1.0f}, {0, -88}, 230, kSecondary,
                    [] { CogMenu::OpenPrivacyPolicy(); });
        PlainButton(o, "Rate", LoginTexts::Get("Rate the game"), {0.5f, 1.0f}, {0, -144}, 230, kSecondary,
                    [menu] { if (menu) menu->RateMe(); });
        PlainButton(o, "LogOut", LoginTexts::Get("Log out"), {0.5f, 1.0f}, {0, -200}, 230, kSecondary,
                    [menu] { if (menu) menu->AskLogOut(); });
        auto& del = PlainButton(o, "DeleteAccount", LoginTexts::Get("Delete account"), {0.5f, 1.0f}, {0, -256}, 230,
                                Color(0.62f, 0.25f, 0.24f, 1.0f), [menu] { if (menu) menu->AskDeleteAccount(); });
        list.gameObject()->SetActive(false);
        // Lies on the very spot of the Account button, with the same size, but outside the
        // drop-down, so it can show while the drop-down is hidden. Having both visible would stack
        // them.
        auto& top = PlainButton(*cogRoot.gameObject(), "LogOutTop", LoginTexts::Get("Log out"), {1.0f, 1.0f}, {-100, -34}, 160,
                                kSecondary, [menu] { if (menu) menu->AskLogOut(); });
        // One panel serves both logging out and deleting the account. Its text starts empty, and
        // Yes and No call Confirm and Decline without saying which question was asked, so the menu
        // has to remember that itself.
        auto& ask = engine::RectTransform::Create(*cogRoot.gameObject(), "Confirm");
        ask.StretchToParent();
        ask.gameObject()->AddComponent<engine::Image>().color = Color(0, 0, 0, 0.6f);
        auto& askPanel = SceneParts::Panel(*ask.gameObject(), "Panel", {0.5f, 0.5f}, {0, 0}, {560, 220}, kCard);
        askPanel.SetPivot({0.5f, 0.5f});
        cog.confirmText = &Line(*askPanel.gameObject(), "Question", "", -60, 22, Color::white(), 520);
        PlainButton(*askPanel.gameObject(), "Yes", LoginTexts::Get("Yes"), {0.5f, 1.0f}, {-110, -150}, 180, kPrimary,
                    [menu] { if (menu) menu->Confirm(); });
        PlainButton(*askPanel.gameObject(), "No", LoginTexts::Get("No"), {0.5f, 1.0f}, {110, -150}, 180, kSecondary,
                    [menu] { if (menu) menu->Decline(); });
        // The component was added before these objects existed, so its fields stay unset until
        // here; nothing in CogMenu may count on them at the moment it is added.
        cog.dropDown = drop.gameObject();
        cog.logoutTop = top.gameObject();
        cog.options = list.gameObject();
        cog.deleteAccountOption = del.gameObject();
        cog.optionsRectTransform = &list;
        cog.confirmPanel = ask.gameObject();
        cog.forceDropdown = true;
    }
    // The scene can be built again in the same run; the test then keeps the first manager and
    // makes no second one that would prompt as well.
    if (!Quillory::RateMeExperience::RateMeManager::Instance) {
        // Made once per run: it goes on with the game from scene to scene.
        auto& rate = GameObject::Create("RateMe")->AddComponent<Quillory::RateMeExperience::RateMeManager>();
        rate._rateMeSettings = std::make_shared<Quillory::RateMeExperience::Internal::RateMeSettings>();
        rate._rateMeSettings->ShowRateMeAfterMinutes = kRateAfterMinutes;
        // Captures nothing, so it still works when this scene is gone, and it builds a new pop-up
        // each time it is called.
        rate._rateMeViewTemplate = [] { return BuildRatePrompt(); };
    }
    // The order on the canvas matters: the keyboard is added after the views and the menu so that
    // it lies over them, and the cursor after the keyboard so that it stays visible above the
    // keys. The InputManager must be on the managers' root by now, as the result is dereferenced
    // untested.
    BuildKeyboard(*canvas, *root->GetComponent<InputManager>());
    GameObject& cursorObject = SoftwareCursor::Build(*canvas);
    // The cursor manager was made before there was a canvas, so it gets its object only now.
    root->GetComponent<CursorManager>()->cursorObject = &cursorObject;
}
