#include "scenes/QlIntroScene.h"

#include <functional>
#include <memory>
#include <string>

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
#include "publisher/LoginView.h"
#include "publisher/PublisherServiceHost.h"
#include "publisher/QLVintaroAPI.h"
#include "publisher/SegmentAPI.h"
#include "publisher/SegmentGameStartedManager.h"
#include "publisher/Spinner.h"
#include "publisher/UIFader.h"
#include "publisher/UpdateGameView.h"
#include "scenes/DialogueBox.h"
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

engine::Text& Line(GameObject& parent, const std::string& name, const std::string& text, float y, int size, Color colour,
                   float width = 560) {
    engine::Text& t = SceneParts::Plain(parent, name, {0.5f, 1.0f}, {0, y}, {width, size * 1.6f}, size, colour);
    t.SetText(text);
    return t;
}

// A button of a view: it acts only while the view takes input (no busy signal over it).
MwButtons::GenericUIButton& Button(GameObject& parent, View& view, const std::string& name, const std::string& label, float y,
                                   Color colour, std::function<void()> action, float width = 360) {
    auto& box = SceneParts::Panel(parent, name, {0.5f, 1.0f}, {0, y}, {width, 52}, colour);
    box.SetPivot({0.5f, 0.5f});
    SceneParts::Plain(*box.gameObject(), "Label", {0.5f, 0.5f}, {0, 0}, {width, 52}, 24, Color::white()).SetText(label);
    box.gameObject()->AddComponent<engine::BoxCollider2D>().size = {width, 52};
    auto& button = box.gameObject()->AddComponent<MwButtons::GenericUIButton>();
    button.canBeSelected = true;
    engine::Ref<View> owner(&view);
    button.selectEvent.AddListener([owner, action = std::move(action)] {
        if (owner && owner->Interactive()) action();
    });
    return button;
}

engine::InputField& Field(GameObject& parent, View& view, const std::string& name, const std::string& placeholder, float y,
                          engine::InputField::ContentType type) {
    auto& box = SceneParts::Panel(parent, name, {0.5f, 1.0f}, {0, y}, {460, 52}, Color(0.96f, 0.96f, 0.98f, 1.0f));
    box.SetPivot({0.5f, 0.5f});
    engine::Text& text =
        SceneParts::Plain(*box.gameObject(), "Text", {0.5f, 0.5f}, {0, 0}, {430, 52}, 22, Color::black(), HorizontalAlignment::Left);
    auto& field = box.gameObject()->AddComponent<engine::InputField>();
    field.textComponent = &text;
    field.placeholder = placeholder;
    field.contentType = type;
    field.SetTextWithoutNotify("");
    box.gameObject()->AddComponent<engine::BoxCollider2D>().size = {460, 52};
    auto& button = box.gameObject()->AddComponent<MwButtons::GenericUIButton>();
    button.canBeSelected = true;
    engine::Ref<engine::InputField> target(&field);
    engine::Ref<View> owner(&view);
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
    auto& rect = engine::RectTransform::Create(controllerObject, name);
    rect.StretchToParent();
    rect.gameObject()->AddComponent<engine::CanvasGroup>();
    auto& panel = SceneParts::Panel(*rect.gameObject(), "Card", {0.5f, 0.5f}, {0, 0}, {640, 560}, kCard);
    panel.SetPivot({0.5f, 0.5f});
    card = panel.gameObject();
    Line(*card, "Title", title, -50, 34, Color::white());
    V& view = rect.gameObject()->AddComponent<V>();
    auto& fader = rect.gameObject()->AddComponent<UIFader>();
    fader._canvasGroup = rect.gameObject()->GetComponent<engine::CanvasGroup>();
    fader._fadeInDuration = 0.25f;
    return view;
}

}  // namespace

void QlIntroScene::Build() { Build(PublisherSettings::Load()); }

void QlIntroScene::Build(const PublisherSettings& settings) {
    SceneUtility::currentScene = SceneUtility::Scene::QlIntro;
    PublisherServiceHost::Start(settings);
    AesEncryption::SetKey(settings.cacheKey);

    auto appConfig = std::make_shared<DemoAppConfig>();
    auto& api = appConfig->qlVintaroApiConfig;
    api.apiUri = settings.usesLocalService() ? std::string() : settings.accountService;
    api.ssoUri = settings.signOnService.empty() ? api.apiUri : settings.signOnService;
    api.androidClientId = settings.clientId;
    api.androidSecret = settings.clientSecret;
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
    firebase.dependenciesReady = [appConfig] {
        const auto state = PublisherServiceHost::state();
        if (state == PublisherServiceHost::State::Ready && appConfig->qlVintaroApiConfig.apiUri.empty()) {
            appConfig->qlVintaroApiConfig.apiUri = PublisherServiceHost::apiBase();
            if (appConfig->qlVintaroApiConfig.ssoUri.empty()) appConfig->qlVintaroApiConfig.ssoUri = PublisherServiceHost::apiBase();
        }
        return state == PublisherServiceHost::State::Ready || state == PublisherServiceHost::State::Failed;
    };

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto& scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1280, 720};
    auto& backdrop = engine::RectTransform::Create(*canvas, "Backdrop");
    backdrop.StretchToParent();
    backdrop.gameObject()->AddComponent<engine::Image>().color = kBackdrop;
    SceneParts::Plain(*canvas, "Product", {0.5f, 1.0f}, {0, -34}, {800, 40}, 26, kMuted).SetText(engine::Application::productName());

    auto& controllerRect = engine::RectTransform::Create(*canvas, "LoginController");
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
        auto& v = MakeView<LoginView>(c, "Login", "Sign in to play", card);
        engine::Ref<LoginView> view(&v);
        Line(*card, "Lead", "Your account keeps your shop safe between devices.", -110, 20, kMuted);
        Button(*card, v, "LogIn", "Log in", -190, kPrimary, [view] { if (view) view->OnLoginClicked(); });
        Button(*card, v, "Create", "Create account", -260, kSecondary, [view] { if (view) view->OnCreateClicked(); });
        auto& notice = engine::RectTransform::Create(*card, "Offline");
        notice.StretchToParent();
        Line(*notice.gameObject(), "Text", "The account service cannot be reached right now.", -340, 20, kError);
        Button(*notice.gameObject(), v, "PlayOffline", "Play offline", -400, Color(0.3f, 0.62f, 0.36f, 1.0f),
               [view] { if (view) view->OnPlayOfflineClicked(); });
        notice.gameObject()->SetActive(false);
        v.offlineNotice = notice.gameObject();
        Button(*card, v, "Quit", "Quit", -490, kSecondary, [] { engine::Application::Quit(); }, 200);
        v.errorTexts = {&ErrorLine(*card, -450)};
        controller.LoginView = v.gameObject();
    }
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
        Line(*card, "NoSms", "No text message is sent here: the game's own service shows the code in its console.", -450, 17,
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
        v.inputFields = {&Field(*card, v, "Code", "6-digit code", -150, engine::InputField::ContentType::IntegerNumber)};
        v.errorTexts = {&ErrorLine(*card, -200)};
        Button(*card, v, "Confirm", "Confirm", -260, kPrimary, [view] { if (view) view->OnSubmitClicked(); });
        Button(*card, v, "Resend", "Send a new code", -330, kSecondary, [view] { if (view) view->OnResendClicked(); });
        Button(*card, v, "Back", "Back", -400, kSecondary, [view] { if (view) view->OnBackClicked(); });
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
        auto& busy = engine::RectTransform::Create(c, "LoadSignal");
        busy.StretchToParent();
        busy.gameObject()->AddComponent<engine::Image>().color = Color(0, 0, 0, 0.45f);
        auto& spinner = SceneParts::Panel(*busy.gameObject(), "Spinner", {0.5f, 0.5f}, {0, 0}, {56, 56}, kPrimary);
        spinner.SetPivot({0.5f, 0.5f});
        spinner.gameObject()->AddComponent<Spinner>();
        controller.LoadSignal = busy.gameObject();
    }
    GameObject& cursorObject = SoftwareCursor::Build(*canvas);
    root->GetComponent<CursorManager>()->cursorObject = &cursorObject;
}
