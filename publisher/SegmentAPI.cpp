/*
 * Collects analytics events, adds shared properties and a timestamp, and passes them to the
 * engine's analytics object. Awake has to come first: it claims the single instance, fills the
 * name tables and reloads events stored by an earlier run. Start then builds the analytics object
 * with its context blocks, and Update drives it each frame. Track holds events in a queue while
 * there is no network, and the next online Track sends them ahead of its own. The static functions
 * near the end report installation, update and focus changes through the instance.
 */
#include "publisher/SegmentAPI.h"

#include <chrono>
#include <ctime>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/crypto/Hash.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "publisher/AndroidLogger.h"
#include "publisher/Configuration.h"
#include "publisher/ContextPlugin.h"
#include "publisher/UserDataCache.h"

std::map<std::string, SegmentAPI::Properties> SegmentAPI::globalContextData;
// The map sorts its keys, so the order in which blocks were added is kept separately here.
// SetContext keeps the two in step.
std::vector<std::string> SegmentAPI::globalContextOrder;
std::string SegmentAPI::ProductID, SegmentAPI::ProductName, SegmentAPI::ProductVersion;

namespace {
using Actions = SegmentAPI::Actions;
using Keys = SegmentAPI::MetaDataKeyNames;

const char* kQueueKey = "OfflineSegmentQueue";
const char* kAppVersionKey = "AppVersion";

std::string LocalTimestamp() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    // Local time without a zone offset, such as "2025-03-01 09:30:00". localtime_r writes into the
    // caller's struct, so no shared buffer is involved.
    localtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

bool Online() { return engine::HttpClient::internetReachability() != engine::NetworkReachability::NotReachable; }

void SetContext(const std::string& key, SegmentAPI::Properties block) {
    // Must come before the assignment, which would itself insert the key. A replaced block keeps
    // its first place in the order and is not listed twice.
    if (!SegmentAPI::globalContextData.contains(key)) SegmentAPI::globalContextOrder.push_back(key);
    SegmentAPI::globalContextData[key] = std::move(block);
}
}  // namespace

std::string SegmentAPI::DeviceId() {
    std::string machine;
    // The first file with a non-empty first line wins; a missing or empty one moves the loop on to
    // the next path.
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        if (in && std::getline(in, machine) && !machine.empty()) break;
    }
    // Machines without either file share this text, and so get the same id within one application.
    if (machine.empty()) machine = "no-machine-id";
    // Keyed by the application, so the id says nothing about the machine to anyone else.
    const std::string digest = engine::Hash::HmacSha256(engine::Application::identifier() + ":analytics-device", machine);
    // SHA-256 yields 64 hex digits; the first 32 keep 128 bits. The id stays the same between runs
    // as long as the machine id and the application identifier do.
    return engine::Hash::ToHex(digest).substr(0, 32);
}

void SegmentAPI::Awake() {
    if (instance_ && instance_ != this) {
        engine::Destroy(gameObject());
        return;
    }
    // Marks the component that won. Start checks it, so a duplicate already marked for destruction
    // cannot set up analytics of its own.
    owner_ = true;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    instance_ = this;
    // These are static because the lifecycle functions below read them without an object; before
    // Awake they are empty.
    ProductID = engine::Application::identifier();
    ProductName = engine::Application::productName();
    ProductVersion = engine::Application::version();
    if (config) appConfig = config->appConfig;
    // Property names cannot be derived from the enumerators: Email, for one, is sent as
    // "emailAddress".
    metaDataKeys = {{Keys::GameName, "gameName"},
                    {Keys::GameId, "gameId"},
                    {Keys::Timestamp, "timestamp"},
                    {Keys::Platform, "platform"},
                    {Keys::DeviceModel, "deviceModel"},
                    {Keys::DeviceId, "deviceId"},
                    {Keys::Region, "region"},
                    {Keys::UserId, "userId"},
                    {Keys::UserName, "userName"},
                    {Keys::GuildId, "guildId"},
                    {Keys::GuildName, "guildName"},
                    {Keys::PlayerLevel, "playerLevel"},
                    {Keys::TimeZone, "timeZone"},
                    {Keys::FailureReason, "failureReason"},
                    {Keys::TextOfButtonOrLink, "textOfButtonOrLink"},
                    {Keys::PageOrScreen, "pageOrScreenName"},
                    {Keys::Position, "position"},
                    {Keys::Email, "emailAddress"},
                    {Keys::LogOutCode, "logOutCode"},
                    {Keys::Provider, "provider"},
                    {Keys::Url, "url"},
                    {Keys::PackageName, "packageName"},
                    {Keys::ErrorId, "errorId"},
                    {Keys::Country, "country"},
                    {Keys::FromBackground, "fromBackground"},
                    {Keys::Version, "version"},
                    {Keys::Build, "build"},
                    {Keys::EventSource, "eventSource"},
                    {Keys::QuilloryAccountId, "quilloryAccountId"}};
    // Track and Screen look names up with at(), which throws for a missing key, so each new action
    // needs a row here before it is used.
    actionKeys = {{Actions::LoginSelected, "Login Selected"},
                  {Actions::LoginSucceeded, "Login Succeeded"},
                  {Actions::LoginFailed, "Login Failed"},
                  {Actions::AccountLoggedOut, "Account Logged Out"},
                  {Actions::Registration, "Registration"},
                  {Actions::RegistrationSelected, "Registration Selected"},
                  {Actions::RegistrationRequested, "Registration Requested"},
                  {Actions::RegistrationSucceeded, "Registration Succeeded"},
                  {Actions::RegistrationFailed, "Registration Failed"},
                  {Actions::Register, "Player.Register"},
                  {Actions::Show, "Player.Show"},
                  {Actions::Click, "Player.Click"},
                  {Actions::PasswordResetRequested, "Password Reset Requested"},
                  {Actions::ApplicationOpened, "Application Opened"},
                  {Actions::ApplicationBackgrounded, "Application Backgrounded"},
                  {Actions::ApplicationClosed, "Application Closed"},
                  {Actions::ApplicationInstalled, "Application Installed"},
                  {Actions::ApplicationUpdated, "Application Updated"},
                  {Actions::GameStarted, "Game Started"},
                  {Actions::GameOnboarding, "Game Onboarding"},
                  {Actions::GameCompleted, "Game Completed"},
                  {Actions::Error, "Error"},
                  {Actions::HeartBeat, "Heart Beat"},
                  {Actions::DeepLinkClicked, "Deep Link Clicked"},
                  {Actions::ApplicationErrored, "Application Errored"},
                  {Actions::InGameReviewClicked, "InGame Review Clicked"},
                  {Actions::InGameReviewViewed, "InGame Review Viewed"},
                  {Actions::InGameReviewSubmitted, "InGame Review Submitted"}};
    globalMetaData = Properties::object();
    const std::string stored = engine::PlayerPrefs::GetString(kQueueKey);
    if (!stored.empty()) {
        try {
            // Loading does not delete the stored text. It stays until the events have been passed
            // on or a later save overwrites it, so a run that ends early does not lose them.
            offlineQueue = SegmentOfflineEventQueue::Deserialise(stored);
        } catch (const std::exception& e) {
            // A damaged queue is left where it is until the next save or flush replaces it.
            engine::Log::Warning(std::string("The stored analytics queue could not be read: ") + e.what());
            offlineQueue = SegmentOfflineEventQueue();
        }
    }
}

void SegmentAPI::Start() {
    // The last test makes a repeated call harmless to an analytics object already running. When
    // Start leaves here without one, Track drops its events rather than queueing them.
    if (!owner_ || !analyticsEnabled || analytics) return;
    engine::sdk::AnalyticsConfiguration c;
    const SegmentAPIConfig settings = appConfig ? appConfig->segmentApiConfig : SegmentAPIConfig{};
    c.writeKey = settings.writeKey;
    c.storageFolder = engine::Application::persistentDataPath();
    c.flushAt = settings.flushAt;
    c.flushInterval = settings.flushInterval;
    // A function rather than a fixed text, so an apiUri filled in or changed later is picked up at
    // the next call. The captured pointer keeps the settings alive, but a different object
    // assigned to appConfig afterwards is not noticed. The address needs its closing slash, as
    // nothing is put between the parts.
    c.endpoint = [config = appConfig] {
        return config && !config->qlVintaroApiConfig.apiUri.empty() ? config->qlVintaroApiConfig.apiUri + "analytics/v1/batch"
                                                                     : std::string();
    };
    // The context is static and may hold blocks from an earlier instance; clearing both containers
    // together keeps them matched.
    globalContextData.clear();
    globalContextOrder.clear();
    SetContext("app", Properties{{"name", ProductName}, {"namespace", ProductID}, {"version", ProductVersion}});
    SetContext("device", Properties{{"id", DeviceId()}, {"model", "desktop"}, {"name", "desktop"}, {"type", "android"}});
    SetContext("os", Properties{{"name", "Linux"}});
    SetContext("screen", Properties{{"width", engine::Screen::width()}, {"height", engine::Screen::height()}, {"density", 96.0}});
    analytics = std::make_unique<engine::sdk::Analytics>(std::move(c));
    analytics->Add([plugin = ContextPlugin()](engine::sdk::OrderedJson e) { return plugin.Execute(std::move(e)); });
}

void SegmentAPI::Update() {
    // Unscaled time keeps this independent of the game's time scale, for example while the game is
    // paused.
    if (analytics) analytics->Update(engine::Time::unscaledDeltaTime());
}

void SegmentAPI::OnDestroy() {
    // A duplicate destroyed in Awake must leave the pointer to the surviving instance alone.
    if (instance_ == this) instance_ = nullptr;
}

void SegmentAPI::ResetForTests() {
    instance_ = nullptr;
    globalContextData.clear();
    globalContextOrder.clear();
}

// The event's own values win over the global ones: with a global userName "A" and an event
// userName "B", "B" is sent. Null or anything but a JSON object counts as no properties.
SegmentAPI::Properties SegmentAPI::Merge(const Properties* properties) const {
    Properties merged = Properties::object();
    if (properties && properties->is_object())
        for (const auto& [k, v] : properties->items()) merged[k] = v;
    for (const auto& [k, v] : globalMetaData.items())
        if (!merged.contains(k)) merged[k] = v;
    // Written last, so it replaces any timestamp the caller passed. As this happens before
    // queueing, an event held offline keeps the time it was raised, not the time it was sent.
    merged["timestamp"] = LocalTimestamp();
    return merged;
}

void SegmentAPI::Track(Actions name, const Properties* properties) {
    Properties merged = Merge(properties);
    if (!analytics) return;
    if (Online()) {
        // Older events go first, so the order in which they were raised is preserved.
        if (!offlineQueue.Empty()) ProcessOfflineQueue();
        analytics->Track(actionKeys.at(name), merged);
    } else {
        // The queue lives in memory; it takes a call to SaveOfflineEvents for the event to outlast
        // this run.
        offlineQueue.Enqueue(std::make_shared<SegmentOfflineEvent>(actionKeys.at(name), std::move(merged)));
    }
}

void SegmentAPI::Screen(Actions title, const Properties* properties) {
    Properties merged = Merge(properties);
    // Unlike Track, this and the two methods below do not look at the network state and use no
    // queue; they hand over directly.
    if (analytics) analytics->Screen(actionKeys.at(title), merged);
}

void SegmentAPI::Identify(const std::string& userId, const Properties& traits) {
    Properties merged = Merge(&traits);
    if (analytics) analytics->Identify(userId, merged);
}

void SegmentAPI::Group(const std::string& groupId, const Properties& traits) {
    Properties merged = Merge(&traits);
    if (analytics) analytics->Group(groupId, merged);
}

void SegmentAPI::SetGlobalMetaData(MetaDataKeyNames key, const std::string& value) {
    // The first value set for a key stays: setting "a" and then "b" leaves "a". Data that differs
    // between events belongs in the event's own properties, which take precedence in Merge.
    if (!globalMetaData.contains(Key(key))) globalMetaData[Key(key)] = value;
}

void SegmentAPI::SetGlobalMetaData(MetaDataKeyNames key, std::int32_t value) {
    // The separate overload keeps the value a JSON number instead of text.
    if (!globalMetaData.contains(Key(key))) globalMetaData[Key(key)] = value;
}

std::string SegmentAPI::GetEventSource() const { return appConfig ? appConfig->segmentApiConfig.eventSource : std::string(); }

void SegmentAPI::ProcessOfflineQueue() {
    while (!offlineQueue.Empty()) {
        auto e = offlineQueue.Dequeue();
        // Goes straight to the analytics object. Calling this class's Track would merge again,
        // give the event a new timestamp and re-enter this loop.
        if (analytics) analytics->Track(e->ActionKey, e->Properties);
    }
    // The stored copy has to go as well, or the next run would load the same events and send them
    // again.
    ClearOfflineQueue();
}

void SegmentAPI::ClearOfflineQueue() { engine::PlayerPrefs::DeleteKey(kQueueKey); }

void SegmentAPI::SaveOfflineEvents() {
    // An empty queue leaves any stored text as it is; removing it is the job of ClearOfflineQueue.
    if (offlineQueue.Empty()) return;
    try {
        // Overwriting is fine because the queue in memory already includes the events loaded in
        // Awake. A failure is logged and the queue stays in memory.
        engine::PlayerPrefs::SetString(kQueueKey, offlineQueue.Serialise());
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("The analytics queue could not be stored: ") + e.what());
    }
}

// The properties are taken by value so the routine's frame owns them over the wait; a reference
// could dangle by the next frame. IdentifyDelayed does the same.
engine::Routine SegmentAPI::TrackDelayed(Actions name, Properties properties) {
    co_await engine::NextFrame();
    Track(name, &properties);
}

engine::Routine SegmentAPI::IdentifyDelayed(std::string userId, Properties traits) {
    co_await engine::NextFrame();
    Identify(userId, traits);
}

// Compares the stored version with the running one. No stored version reports an installation, a
// different one an update, an equal one nothing: stored "1.0" while running "1.1" sends the
// update, and the next run is silent. Awake must have set ProductVersion first.
engine::Routine SegmentAPI::CheckForApplicationUpdate() {
    AndroidLogger::Info("Vuz", "Starting to check application installed");
    if (engine::PlayerPrefs::HasKey(kAppVersionKey)) {
        AndroidLogger::Info("Vuz", "Application already installed");
        if (engine::PlayerPrefs::GetString(kAppVersionKey) != ProductVersion && instance_) {
            Properties p{{"userName", UserDataCache::AccountId()}, {"gameName", ProductName}};
            co_await instance_->TrackDelayed(Actions::ApplicationUpdated, std::move(p));
        }
    } else {
        AndroidLogger::Info("Vuz", "Application installed logged");
        if (instance_) {
            Properties p{{"version", ProductVersion}, {"userName", UserDataCache::AccountId()}, {"gameName", ProductName}};
            co_await instance_->TrackDelayed(Actions::ApplicationInstalled, std::move(p));
        }
    }
    // Stored after the delayed event has been tracked, so a run that ends during the wait reports
    // it again next time.
    engine::PlayerPrefs::SetString(kAppVersionKey, ProductVersion);
}

void SegmentAPI::TrackOpened() {
    if (!instance_) return;
    // fromBackground is fixed to true, so this call describes a return to the foreground, not a
    // first start.
    Properties p{{"fromBackground", true}, {"version", ProductVersion}, {"userName", UserDataCache::AccountId()},
                 {"gameName", ProductName}};
    instance_->Track(Actions::ApplicationOpened, &p);
}

void SegmentAPI::TrackLostFocus() {
    if (!instance_) return;
    Properties p{{"userName", UserDataCache::AccountId()}, {"gameName", ProductName}};
    instance_->Track(Actions::ApplicationBackgrounded, &p);
}

void SegmentAPI::TrackQuit() {
    if (!instance_) return;
    Properties p{{"userName", UserDataCache::AccountId()}, {"gameName", ProductName}};
    // Without a network this event just joins the queue in memory, so SaveOfflineEvents has to run
    // after it for the event to survive the exit.
    instance_->Track(Actions::ApplicationClosed, &p);
}
