/*
 * Declares the single reporter that other classes reach through Instance() and hand events named
 * by enum value rather than by text. Two maps hold the text for each enum value, and Merge
 * combines a caller's properties with globalMetaData. Events recorded offline are kept in
 * offlineQueue, whose own class defines the stored form. Context blocks and product texts are
 * static, so they belong to the process and outlast a component instance.
 */
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/sdk/Analytics.h"
#include "publisher/DemoAppConfig.h"
#include "publisher/SegmentOfflineEvent.h"

class Configuration;

// The process-wide analytics reporter: owns the SDK instance, the event-name and property-key
// tables, the global metadata merged into every event and the offline queue.
class SegmentAPI : public engine::Component {
public:
    using Properties = engine::sdk::OrderedJson;

    // Values count up from 0, so a name inserted in the middle shifts those after it: Show is 10
    // now and would become 11. They are the keys of actionKeys, so a new action needs a text there
    // as well.
    enum class Actions : std::int32_t {
        LoginSelected = 0, LoginSucceeded, LoginFailed, AccountLoggedOut, Registration, RegistrationSelected,
        RegistrationRequested, RegistrationSucceeded, RegistrationFailed, Register, Show, Click, PasswordResetRequested,
        ApplicationOpened, ApplicationBackgrounded, ApplicationClosed, ApplicationInstalled, ApplicationUpdated, GameStarted,
        GameOnboarding, GameCompleted, Error, HeartBeat, DeepLinkClicked, ApplicationErrored, InGameReviewClicked,
        InGameReviewViewed, InGameReviewSubmitted,
    };
    enum class MetaDataKeyNames : std::int32_t {
        GameName = 0, GameId, Timestamp, Platform, DeviceModel, DeviceId, Region, UserId, UserName, GuildId, GuildName,
        PlayerLevel, TimeZone, FailureReason, TextOfButtonOrLink, PageOrScreen, Position, Email, LogOutCode, Provider, Url,
        PackageName, ErrorId, Country, FromBackground, Version, Build, EventSource, QuilloryAccountId,
    };

    // A plain pointer, null until set; the class is only forward declared here, so code that reads
    // it must include its full definition.
    Configuration* config = nullptr;
    std::shared_ptr<DemoAppConfig> appConfig;
    bool analyticsEnabled = true;
    // Sole owner of the SDK object, which is destroyed with this component; null until one is
    // created.
    std::unique_ptr<engine::sdk::Analytics> analytics;
    std::map<MetaDataKeyNames, std::string> metaDataKeys;
    std::map<Actions, std::string> actionKeys;
    Properties globalMetaData = Properties::object();
    SegmentOfflineEventQueue offlineQueue;

    // A std::map iterates in key order, not in order of insertion, so the order is kept in the
    // vector beside it. A block added to one has to be added to the other.
    static std::map<std::string, Properties> globalContextData;
    // Insertion order of globalContextData's blocks.
    static std::vector<std::string> globalContextOrder;
    static std::string ProductID, ProductName, ProductVersion;

    // Null while no instance is registered, so callers test the result before using it.
    static SegmentAPI* Instance() { return instance_; }
    const std::map<MetaDataKeyNames, std::string>& MetaDataKeys() const { return metaDataKeys; }
    const std::map<Actions, std::string>& ActionKeys() const { return actionKeys; }
    // Throws std::out_of_range for a key without a text, rather than returning an empty name.
    const std::string& Key(MetaDataKeyNames key) const { return metaDataKeys.at(key); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The properties pointer may be null for an event that carries none of its own.
    void Track(Actions name, const Properties* properties);
    void Screen(Actions title, const Properties* properties);
    void Identify(const std::string& userId, const Properties& traits);
    void Group(const std::string& groupId, const Properties& traits);
    void SetGlobalMetaData(MetaDataKeyNames key, const std::string& value);
    void SetGlobalMetaData(MetaDataKeyNames key, std::int32_t value);
    std::string GetEventSource() const;
    void ProcessOfflineQueue();
    void ClearOfflineQueue();
    void SaveOfflineEvents();
    // Parameters are taken by value because a coroutine keeps copies of them in its frame;
    // references could dangle once the caller has moved on.
    engine::Routine TrackDelayed(Actions name, Properties properties);
    engine::Routine IdentifyDelayed(std::string userId, Properties traits);

    // The install-or-update check, run by the caller's component.
    static engine::Routine CheckForApplicationUpdate();
    static void TrackQuit();
    static void TrackOpened();
    static void TrackLostFocus();

    // The device's analytics id: an app-specific digest of the machine id, never the raw id.
    static std::string DeviceId();
    // The caller's properties, then the global metadata it lacks, then "timestamp".
    Properties Merge(const Properties* properties) const;

    static void ResetForTests();

private:
    static inline SegmentAPI* instance_ = nullptr;
    bool owner_ = false;
};
