/*
 * Plays the sign-up and log-in flows up to the scene that follows them, then the entries of the
 * account menu. A test launches the game, waits for the Login view and acts through taps and typed
 * keys; it then checks the view shown, the requests the service received or what was left in the
 * stored preferences. Replies arrive while the game steps, so checks on a result come after a wait
 * on a condition. Where an account is needed without a real log-in, a token is built by hand and
 * put into the cache, and the cache key has to be set before that.
 */
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "LoginSceneFixture.h"
#include "engine/crypto/Base64.h"
#include "engine/core/Application.h"
#include "engine/ui/Text.h"
#include "publisher/CogMenu.h"
#include "publisher/LoginKeyboard.h"
#include "publisher/LoginPhoneOTPView.h"
#include "publisher/AesEncryption.h"
#include "game/core/SceneUtility.h"

namespace {

using ViewIds = QLVintaroDemo::ViewIds;

struct LoginScene : LoginSceneFixture {};

// First start: an account made by e-mail in the login scene, then the game; the next start goes
// straight on with the cached account, without a request to the account service.
TEST_F(LoginScene, AnAccountMadeByEmailIsRememberedForTheNextStart) {
    Launch();
    ASSERT_TRUE(WaitFor(ViewIds::Login));
    Tap(ViewIds::Login, "Create");
    ASSERT_TRUE(Showing(ViewIds::CreateLanding));
    // The anonymous token comes back from the service some frames after the tap. Its request is
    // the first entry in the list checked below.
    ASSERT_TRUE(testsupport::PumpUntil(*game, [&] { return !controller()->anonymousToken.empty(); }));
    EXPECT_EQ(controller()->country, "AU");
    TypeInto(ViewIds::CreateLanding, "UserInput", "mia@example.org");
    Tap(ViewIds::CreateLanding, "Next");
    ASSERT_TRUE(Showing(ViewIds::CreateEmail));
    // What was typed on the landing view is carried over, so the player does not type the address
    // twice.
    EXPECT_EQ(OnView(ViewIds::CreateEmail, "Email")->GetComponent<engine::InputField>()->text(), "mia@example.org");
    TypeInto(ViewIds::CreateEmail, "Password", "tidy shelves 42");
    // The shown label is masked, not the stored value: the 15 characters of the password give 15
    // stars, and the bar after them is the caret of the field that still has the focus.
    EXPECT_EQ(OnView(ViewIds::CreateEmail, "Password")->GetComponent<engine::InputField>()->textComponent->text(),
              std::string(15, '*') + "|");
    Tap(ViewIds::CreateEmail, "Go");
    ASSERT_TRUE(testsupport::PumpUntil(*game, [&] { return ActiveScene() == "logos"; }, 180));
    // In order: the anonymous token, the new account, then the token of the log-in that follows by
    // itself.
    EXPECT_EQ(AccountRequests(), (std::vector<std::string>{"/auth/v1/token", "/accounts/v1", "/auth/v1/token"}));
    ASSERT_TRUE(UserDataCache::HasCache());
    const std::string account = UserDataCache::AccountId();
    EXPECT_EQ(account.rfind("acct-", 0), 0u);

    // The service keeps running with its list of requests, so the count below covers both
    // launches. A token request made by this start would turn the 3 into 4.
    Launch();
    ASSERT_TRUE(testsupport::PumpUntil(*game, [&] { return ActiveScene() == "logos"; }, 180));
    EXPECT_EQ(AccountRequests().size(), 3u);  // none on the second start
    EXPECT_EQ(UserDataCache::AccountId(), account);
}

// An account made by phone: the creation code, then a log-in with the same code; later a log-in
// by phone with a fresh code. Both hand over to the logos scene where it is registered.
TEST_F(LoginScene, AnAccountMadeByPhoneCodeLogsInByPhoneCode) {
    registerLogos = true;
    Launch();
    ASSERT_TRUE(WaitFor(ViewIds::Login));
    Tap(ViewIds::Login, "Create");
    ASSERT_TRUE(testsupport::PumpUntil(*game, [&] { return !controller()->anonymousToken.empty(); }));
    TypeInto(ViewIds::CreateLanding, "UserInput", "0412 345 678");
    Tap(ViewIds::CreateLanding, "Next");
    ASSERT_TRUE(Showing(ViewIds::CreatePhone));
    // The number was typed in its local form. With the country AU the leading 0 is dropped and +61
    // put in front.
    EXPECT_EQ(OnView(ViewIds::CreatePhone, "Phone")->GetComponent<engine::InputField>()->text(), "+61 412 345 678");
    Tap(ViewIds::CreatePhone, "SendText");
    ASSERT_TRUE(WaitFor(ViewIds::CreateOTP));
    const std::string code = service->LastCode();
    // One digit for each of the fields Code0 to Code5.
    ASSERT_EQ(code.size(), 6u);
    {
        // The code is in the owner's development file only, never in the service's log.
        struct stat info{};
        ASSERT_EQ(::stat(service->sentCodeFile().c_str(), &info), 0);
        // The mask strips the file type bits and leaves the permissions; 0600 lets the owner read
        // and write and gives nobody else access.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        std::ifstream log(service->folder() + "/service.log");
        const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        // Shows that the log does mention the sending, so the absence of the code checked next is
        // not just the absence of a log.
        EXPECT_NE(logged.find("one-time code for +61412345678"), std::string::npos);
        // The code has to stand alone to count as a match: 123456 inside 91234567 is part of a
        // longer number and would not fail the test by chance.
        EXPECT_FALSE(std::regex_search(logged, std::regex("(^|[^0-9])" + code + "([^0-9]|$)")));
    }
    TypeInto(ViewIds::CreateOTP, "Code0", code);  // the last character sends it
    ASSERT_TRUE(testsupport::PumpUntil(*game, [&] { return logosLoads == 1; }, 180));
    // The anonymous token, the sending of the code, the account made with it, then the token of
    // the log-in.
    EXPECT_EQ(AccountRequests(), (std::vector<std::string>{"/auth/v1/token", "/accounts/v1/phone/verify", "/accounts/v2",
                                                           "/auth/v1/token"}));
    const std::string account = UserDataCache::AccountId();

    // The removal has to be saved, because Launch drops the preferences held in memory. Otherwise
    // the stored account would return and the game would pass the Login view by.
    UserDataCache::ClearCache();
    engine::PlayerPrefs::Save();
    Launch();
    ASSERT_TRUE(WaitFor(ViewIds::Login));
    Tap(ViewIds::Login, "LogIn");
    ASSERT_TRUE(testsupport::PumpUntil(*game, [&] { return !controller()->anonymousToken.empty(); }));
    TypeInto(ViewIds::LoginLanding, "UserInput", "+61 412 345 678");
    Tap(ViewIds::LoginLanding, "Next");
    ASSERT_TRUE(Showing(ViewIds::LoginPhone));
    Tap(ViewIds::LoginPhone, "SendWhatsApp");
    ASSERT_TRUE(WaitFor(ViewIds::LoginOTP));
    const std::string second = service->LastCode();
    ASSERT_NE(second, "");
    std::string wrong = second;
    // Changes the last digit and nothing else: a code ending in 0 gets a 1, any other ending gets
    // a 0. Mending the last field is then enough to make the code right.
    wrong.back() = wrong.back() == '0' ? '1' : '0';
    TypeInto(ViewIds::LoginOTP, "Code0", wrong);
    // The full code was sent by its last character, so the refusal is waited for here; the extra
    // steps let the view show it.
    ASSERT_TRUE(WaitUntilIdle());
    game->Step(3);
    EXPECT_NE(CurrentView()->ErrorShown().find("code is not right"), std::string::npos) << CurrentView()->ErrorShown();
    // A refused code stays in its fields, so the player can correct a single digit. A refused
    // password is emptied instead.
    EXPECT_EQ(OnView(ViewIds::LoginOTP, "Code0")->GetComponent<engine::InputField>()->text(), wrong.substr(0, 1));
    // The player mends the last character: the full set goes again by itself.
    Tap(ViewIds::LoginOTP, "Code5");
    // One press empties Code5 and moves the focus back to Code4, which is why Code5 is tapped
    // again before the right digit is typed.
    game->input().SetKey(engine::KeyCode::Backspace, true);
    game->Step();
    game->input().SetKey(engine::KeyCode::Backspace, false);
    game->Step();
    EXPECT_TRUE(OnView(ViewIds::LoginOTP, "Code4")->GetComponent<engine::InputField>()->isFocused());
    // substr(5) is the sixth digit alone. With it the set is full again and is sent without a
    // button.
    TypeInto(ViewIds::LoginOTP, "Code5", second.substr(5));
    ASSERT_TRUE(testsupport::PumpUntil(*game, [&] { return logosLoads == 2; }, 180));
    EXPECT_EQ(UserDataCache::AccountId(), account);
}

TEST_F(LoginScene, AWrongPasswordShowsTheServicesMessageAndEmptiesThePassword) {
    Launch();
    ASSERT_TRUE(WaitFor(ViewIds::Login));
    Tap(ViewIds::Login, "LogIn");
    TypeInto(ViewIds::LoginLanding, "UserInput", "nobody@example.org");
    Tap(ViewIds::LoginLanding, "Next");
    ASSERT_TRUE(Showing(ViewIds::LoginEmail));
    TypeInto(ViewIds::LoginEmail, "Password", "not the password");
    Tap(ViewIds::LoginEmail, "Go");
    ASSERT_TRUE(WaitUntilIdle());
    game->Step(3);
    // The text holds the status code of the reply followed by the service's own message.
    EXPECT_EQ(CurrentView()->ErrorShown(), "401: The e-mail address or the password is wrong.");
    EXPECT_EQ(OnView(ViewIds::LoginEmail, "Password")->GetComponent<engine::InputField>()->text(), "");
    // The controller keeps its own copy of the password, so that has to be emptied along with the
    // field.
    EXPECT_TRUE(controller()->password.empty());
    EXPECT_FALSE(controller()->LoadSignal->activeSelf());
    Tap(ViewIds::LoginEmail, "Back");
    EXPECT_TRUE(Showing(ViewIds::LoginLanding));
}

TEST_F(LoginScene, AnUnreadablePhoneNumberSaysSoAndSendsNothing) {
    Launch();
    ASSERT_TRUE(WaitFor(ViewIds::Login));
    Tap(ViewIds::Login, "LogIn");
    // Waiting here fixes the count at the end: the token request is already in it, and a request
    // made by SendText would raise it to 2.
    ASSERT_TRUE(testsupport::PumpUntil(*game, [&] { return !controller()->anonymousToken.empty(); }));
    TypeInto(ViewIds::LoginLanding, "UserInput", "12");
    Tap(ViewIds::LoginLanding, "Next");
    ASSERT_TRUE(Showing(ViewIds::LoginPhone));
    Tap(ViewIds::LoginPhone, "SendText");
    game->Step(3);
    EXPECT_NE(CurrentView()->ErrorShown().find("phone number cannot be read"), std::string::npos);
    EXPECT_EQ(AccountRequests().size(), 1u);  // the anonymous token only
}

TEST_F(LoginScene, AnUpdateRequiredShowsOnlyTheUpdateViewEvenWithACachedAccount) {
    // Written before Launch, so the service has it when the game asks for the remote values at its
    // start.
    std::ofstream(service->folder() + "/remote-config.json") << R"({"MinAppVersion":"99.0"})";
    Launch();
    // Set before UpdateCache, which stores the token under this key. Both come after Launch,
    // because Launch clears the user data, and while the scene has run for just two steps.
    AesEncryption::SetKey(settings.cacheKey);
    // The payload is the middle one of the three dot-separated parts of a JWT, encoded as
    // base64url. Its expiry lies far in the future, so the token counts as current.
    const std::string payload = R"({"exp":9999999999,"scopes":{"ql":{"acc_id":"pl-1","ext_id":"acct-1"}}})";
    UserDataCache::UpdateCache("h." + engine::Base64::EncodeUrl(payload) + ".s");
    ASSERT_TRUE(WaitFor(ViewIds::UpdateGame));
    // At 60 steps a second this is 300 steps, enough for a cached account to have led on to the
    // game if the update view did not hold it back.
    game->StepSeconds(5);
    EXPECT_EQ(ActiveScene(), "QlIntro");
    for (const auto& [id, view] : controller()->views) EXPECT_EQ(view->activeSelf(), id == ViewIds::UpdateGame);
    EXPECT_TRUE(AccountRequests().empty());
}

TEST_F(LoginScene, WithNoServiceItSaysSoAndOffersToPlayOffline) {
    // Stopped before the launch, so the game's first request already fails.
    service->Stop();
    Launch();
    ASSERT_TRUE(WaitFor(ViewIds::Login, 30));
    auto* notice = OnView(ViewIds::Login, "Offline");
    // The notice may come later than the view itself, so it is waited for instead of checked at
    // once.
    ASSERT_TRUE(testsupport::PumpUntil(*game, [&] { return notice->activeSelf(); }));
    Tap(ViewIds::Login, "PlayOffline");
    ASSERT_TRUE(testsupport::PumpUntil(*game, [&] { return ActiveScene() == "logos"; }, 180));
    EXPECT_FALSE(UserDataCache::HasCache());
}

// The views a player sees, drawn: the loading view, the login choice, the e-mail view with an
// error and the update view.
TEST_F(LoginScene, ScreenshotsOfTheViews) {
    Launch(true);
    // Photographed before the wait for the Login view, while the loading view is still up.
    game->Step(10);
    Screenshot("login-loading.png");
    ASSERT_TRUE(WaitFor(ViewIds::Login));
    game->StepSeconds(0.5f);
    Screenshot("login-choice.png");
    // Keeps the web log-in from opening a real browser; the view behind it behaves as usual.
    engine::Application::SetUrlOpener([](const std::string&) {});
    Tap(ViewIds::Login, "WebLogIn");
    game->Step(2);
    Screenshot("login-web-dimmer.png");
    Tap(ViewIds::Login, "Cancel");
    // The country and the number are filled in by hand, so the code view can be shown without
    // asking the service to send a code.
    controller()->country = "AU";
    controller()->phone = "0412 345 678";
    controller()->DisplayView(ViewIds::LoginOTP);
    // Three digits of six leave the set incomplete, so nothing is sent while the picture is taken.
    TypeInto(ViewIds::LoginOTP, "Code0", "274");
    Screenshot("login-code-typing.png");
    controller()->views.at(ViewIds::LoginOTP)->GetComponent<LoginPhoneOTPView>()->DisplayOTPError();
    game->StepSeconds(0.3f);
    Screenshot("login-code-error.png");
    controller()->DisplayView(ViewIds::Login);
    Tap(ViewIds::Login, "LogIn");
    TypeInto(ViewIds::LoginLanding, "UserInput", "nobody@example.org");
    Tap(ViewIds::LoginLanding, "Next");
    TypeInto(ViewIds::LoginEmail, "Password", "wrong password");
    Tap(ViewIds::LoginEmail, "Go");
    ASSERT_TRUE(WaitUntilIdle());
    game->StepSeconds(0.5f);
    ASSERT_FALSE(CurrentView()->ErrorShown().empty());
    Screenshot("login-email-error.png");
    controller()->DisplayView(ViewIds::UpdateGame);
    game->StepSeconds(0.5f);
    Screenshot("login-update.png");
}

TEST_F(LoginScene, TheOnScreenKeyboardTypesForAFingerOrAControllerAndClosesWithItsKeyOrBack) {
    Launch(true);
    ASSERT_TRUE(WaitFor(ViewIds::Login));
    auto* keyboard = engine::GameObject::Find("KeyboardHost")->GetComponent<LoginKeyboard>();
    ShopPlayer finger{*game};
    finger.device = ShopPlayer::Device::Touch;
    // The ASSERT ends this lambda, not the test. The keys are looked up by name at each press, so
    // the keyboard has to be open by then.
    const auto key = [&](const std::string& name) {
        auto* button = engine::GameObject::Find("Key " + name);
        ASSERT_NE(button, nullptr) << name;
        finger.TapOnUi(*button);
    };
    finger.TapOnUi(*OnView(ViewIds::Login, "LogIn"));
    ASSERT_TRUE(testsupport::PumpUntil(*game, [&] { return !controller()->anonymousToken.empty(); }));
    EXPECT_FALSE(keyboard->open());
    auto* field = OnView(ViewIds::LoginLanding, "UserInput")->GetComponent<engine::InputField>();
    finger.TapOnUi(*field->gameObject());
    ASSERT_TRUE(keyboard->open());
    for (const char* name : {"Shift", "k", "Shift", "i", "1", "@", "x", ".", "i", "o", "o", "Delete"}) key(name);
    EXPECT_EQ(field->text(), "Ki1@x.io");
    game->StepSeconds(0.2f);
    Screenshot("login-keyboard.png");
    key("Done");
    EXPECT_FALSE(keyboard->open());
    EXPECT_FALSE(field->isFocused());

    // Back closes it too; with the mouse it stays away.
    finger.TapOnUi(*field->gameObject());
    ASSERT_TRUE(keyboard->open());
    // Escape stands for Back here. It is released before the check, so the next taps start with no
    // key held.
    game->input().SetKey(engine::KeyCode::Escape, true);
    game->Step(2);
    game->input().SetKey(engine::KeyCode::Escape, false);
    game->Step(2);
    EXPECT_FALSE(keyboard->open());
    ShopPlayer mouse{*game};
    mouse.TapOnUi(*field->gameObject());
    EXPECT_TRUE(field->isFocused());
    EXPECT_FALSE(keyboard->open());
    // Takes the focus off the e-mail field, so the controller part below starts with no field
    // being edited.
    field->DeactivateInputField();

    // A controller's player gets it for the code entry, whose focus moves on key by key.
    mouse.TakeUpTheController();
    controller()->country = "AU";
    controller()->phone = "0412 345 678";
    controller()->DisplayView(ViewIds::LoginOTP);
    // The focus is given by code, since no tap may come in: a touch or a mouse click would make
    // that the device in use.
    OnView(ViewIds::LoginOTP, "Code0")->GetComponent<engine::InputField>()->ActivateInputField();
    game->Step(2);
    ASSERT_TRUE(keyboard->open());
    // The letter is refused by a code field and does not move the focus, so 2, 7 and 4 fill Code0
    // to Code2 and Code3 is waiting.
    for (const char* name : {"2", "7", "a", "4"}) key(name);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(OnView(ViewIds::LoginOTP, "Code" + std::to_string(i))->GetComponent<engine::InputField>()->text(),
                  std::string(1, "274"[i]));
    EXPECT_TRUE(OnView(ViewIds::LoginOTP, "Code3")->GetComponent<engine::InputField>()->isFocused());
    EXPECT_EQ(OnView(ViewIds::LoginOTP, "Code2")->FindChild("Text")->GetComponent<engine::Text>()->text(), "4")
        << "a field the focus left shows no caret";
    game->StepSeconds(0.2f);
    Screenshot("login-keyboard-code.png");
    mouse.ControllerPress(engine::ActionButton::BackButton);
    EXPECT_FALSE(keyboard->open());
}

}  // namespace

namespace {

// Tests of the account menu. The opened list fills once a test has installed a URL opener that
// appends to it, which also keeps real pages from being opened.
struct AccountMenu : LoginSceneFixture {
    std::vector<std::string> opened;
    // Finds hidden entries too, so a test can check that one exists but is not shown.
    engine::GameObject* Menu(const std::string& name) { return Child(engine::GameObject::Find("AccountMenu"), name); }
    void TapMenu(const std::string& name) {
        ShopPlayer player{*game};
        auto* target = Menu(name);
        ASSERT_TRUE(target) << name;
        player.TapOnUi(*target);
    }
    // Puts a hand-made account into the cache and saves it. This leaves the AccessToken preference
    // that the checks after "No" and "Yes" look for.
    void SignedIn() {
        AesEncryption::SetKey(settings.cacheKey);
        const std::string payload = R"({"exp":9999999999,"scopes":{"ql":{"acc_id":"pl-1","ext_id":"acct-1"}}})";
        UserDataCache::UpdateCache("h." + engine::Base64::EncodeUrl(payload) + ".s");
        engine::PlayerPrefs::Save();
    }
};

// The cog's entries; a log-out asks first, and "no" changes nothing.
TEST_F(AccountMenu, OpensThePagesAndLogsOutOnlyOnceConfirmed) {
    Launch(true);
    engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    ASSERT_TRUE(WaitFor(QLVintaroDemo::ViewIds::Login));
    EXPECT_FALSE(Menu("LogOutTop")->activeSelf());
    TapMenu("Cog");
    ASSERT_TRUE(Menu("Options")->activeSelf());
    EXPECT_FALSE(Menu("DeleteAccount")->activeSelf());
    game->Step(3);
    Screenshot("account-menu.png");
    TapMenu("Rate");
    game->Step(3);
    auto* prompt = engine::GameObject::Find("RatePrompt");
    ASSERT_TRUE(prompt);
    Screenshot("rate-prompt.png");
    ShopPlayer{*game}.TapOnUi(*Child(prompt, "Close"));
    game->Step(2);
    EXPECT_EQ(engine::GameObject::Find("RatePrompt"), nullptr);
    TapMenu("Terms");
    TapMenu("Privacy");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0].find("games/terms/"), std::string::npos);
    EXPECT_NE(opened[1].find("games/privacy"), std::string::npos);

    // Signed in just before the log-out, so there is a stored token that "No" has to keep and
    // "Yes" has to remove.
    SignedIn();
    TapMenu("LogOut");
    ASSERT_TRUE(Menu("Confirm")->activeSelf());
    game->Step(3);
    Screenshot("account-menu-confirm.png");
    TapMenu("No");
    EXPECT_FALSE(Menu("Confirm")->activeSelf());
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("AccessToken"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(QLVintaroAPI::LOGOUT_TIME_KEY));

    TapMenu("Cog");
    TapMenu("LogOut");
    TapMenu("Yes");
    game->Step(3);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("AccessToken"));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(QLVintaroAPI::LOGOUT_TIME_KEY));
    // The log-out was stamped a moment ago, so it still falls within the given span and a silent
    // log-in is refused.
    EXPECT_FALSE(QLVintaroAPI::AllowSilentLogin(86400));
    // The login scene again, from its start, with no account to go on with.
    EXPECT_EQ(ActiveScene(), "QlIntro");
    // The scene has been built anew, so it passes through its loading view before it offers the
    // log-in again.
    EXPECT_TRUE(Showing(QLVintaroDemo::ViewIds::Loading));
    ASSERT_TRUE(WaitFor(QLVintaroDemo::ViewIds::Login));
}

TEST_F(AccountMenu, DeletingTheAccountAsksThenOpensTheDeletionPageAndLogsOut) {
    Launch();
    engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    ASSERT_TRUE(WaitFor(QLVintaroDemo::ViewIds::Login));
    auto* cog = engine::GameObject::Find("AccountMenu")->GetComponent<CogMenu>();
    // Called on the component, because the DeleteAccount entry is hidden while nobody is signed
    // in, as the test above checks.
    cog->AskDeleteAccount();
    EXPECT_TRUE(opened.empty());
    TapMenu("Yes");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("account/delete"), std::string::npos);
    game->Step(3);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("AccessToken"));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(QLVintaroAPI::LOGOUT_TIME_KEY));
}

}  // namespace
