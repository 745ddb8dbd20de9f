/*
 * Builds the catalogue of message classes with their expected field names, and a filler that gives
 * each field a value chosen by its type. FillMessage walks a message's attributes and hands each
 * to FillAny, which tries a fixed list of value types until one dynamic_cast to AttrInternal of
 * that type succeeds. Nested messages and map entries recurse into FillMessage with the same seed
 * counter, so each filled value draws a new number. A field whose type is missing from that list
 * makes FillMessage throw, so every new field type has to be added there.
 */
#include "libquessa/webservices/types/tests/catalogue_fixture.h"

namespace wstest {

namespace {

template <class T>
CatalogueEntry Entry(const char* name, const char* fields)
{
    // Each call of make builds a fresh, default-constructed T, returned as Base so that entries of
    // different classes fit in one vector.
    return {name, [] { return std::unique_ptr<Base>(std::make_unique<T>()); }, fields};
}

// Declared ahead of its definition because FillAny expands into calls of FillIf.
template <class T>
bool FillIf(IAttr& attribute, int& seed);

template <class... Ts>
bool FillAny(IAttr& attribute, int& seed)
{
    // A fold over ||, so the types are tried in list order and the search stops at the first
    // FillIf that fills the attribute; the seed therefore advances only once for that field.
    return (FillIf<Ts>(attribute, seed) || ...);
}

template <class T>
bool FillIf(IAttr& attribute, int& seed)
{
    auto* typed = dynamic_cast<AttrInternal<T>*>(&attribute);
    if (!typed) return false;
    T& value = typed->Value();
    // The seed is raised before the value is made. For example, starting from 0, the first Int
    // field gets 1001, and a nested message takes one number for itself before its own fields take
    // theirs.
    ++seed;
    if constexpr (std::is_base_of_v<Base, T>) {
        FillMessage(value, seed);
    } else if constexpr (std::is_same_v<T, JSON>) {
        // A small document holding an array and an empty object, with the seed inside the array so
        // that each JSON field's text differs.
        value.SetText("{\"k\":[\"v" + std::to_string(seed) + "\"],\"o\":{}}");
    } else if constexpr (std::is_same_v<T, String>) {
        // Carries the seed, a blank, two non-ASCII bytes, a tab and a double quote, so that a
        // writer has to escape or pass through each of them.
        value.SetText("text/" + std::to_string(seed) + " \xC3\xA9\t\"");
    } else if constexpr (std::is_same_v<T, Int>) {
        // For example, seed 3 gives 1003.
        value.SetValue(1000 + seed);
    } else if constexpr (std::is_same_v<T, Double>) {
        // A fractional value such as 3.25 for seed 3, so that a Double is never written as a whole
        // number.
        value.SetValue(0.25 + seed);
    } else if constexpr (std::is_same_v<T, Bool>) {
        // A Bool has only true to set, whatever the seed.
        value.SetValue(true);
    } else if constexpr (std::is_same_v<T, List<String>>) {
        value.Add(String("first " + std::to_string(seed)));
        // A second element made only of digits, which must still be written as text.
        value.Add(String("12"));
    } else if constexpr (std::is_same_v<T, Map<DefId>>) {
        // Two keys, one of them containing a dot; each entry's DefId is filled by recursion and
        // takes its own seeds.
        for (const char* key : {"id.1", "id2"}) FillMessage(value.Entry(key).Value(), seed);
    } else {
        // Every remaining type in FillAny's list is an enumeration, and it gets the member at
        // index Size() - 1 of its table.
        value.SetValue(static_cast<std::int32_t>(T::Table().Size() - 1));  // the last member
    }
    return true;
}

}  // namespace

std::string FieldNames(const Base& message)
{
    std::string names;
    // Names are joined by single blanks with none in front, the same form as
    // CatalogueEntry::fields, so the two can be compared as strings.
    for (const auto& attribute : message.Attributes()) names += (names.empty() ? "" : " ") + attribute->Name();
    return names;
}

void FillMessage(Base& message, int& seed)
{
    for (const auto& attribute : message.Attributes()) {
        const bool filled =
            FillAny<JSON, String, Int, Double, Bool, List<String>, Map<DefId>, Bounds, DefId, State, Event, Event_V5,
                    EventType, EventType_V5, ResponseType, ResponseType_V5, ResultType, ResultType_V5, OperationType,
                    OperationType_V5, Platforms, Platforms_V5, Locale, Center, ErrorCodes, ErrorCodes_V5, WarningCode,
                    WarningCodes_V5>(*attribute, seed);
        // The exception names the field, so a missing filler type points straight at the field
        // that needs it.
        if (!filled) throw std::logic_error("no filler for field " + attribute->Name());
    }
}

const std::vector<CatalogueEntry>& Catalogue()
{
    // A function-local static: the vector is built once, on the first call, and the language makes
    // that first initialisation safe across threads.
    static const std::vector<CatalogueEntry> catalogue = {
        Entry<Bounds>("Bounds", "width height"),
        Entry<DefId>("DefId", "needLogin path"),
        Entry<State>("State", "attachFiles"),
        Entry<Announce>("Announce", "host port version"),
        Entry<AnnouncingMessage>("AnnouncingMessage",
                                 "Host Port InstanceId Pid Platform Version CommandRoute ShutdownRoute QueryRoute "
                                 "AbortQueryRoute"),
        Entry<AnnouncingMessage_V5>("AnnouncingMessage_V5",
                                    "Host Port InstanceId Platform Version CommandListeningRoute ShutdownRoute "
                                    "QueryRoute AbortQueryRoute PingRoute"),
        Entry<BankingUIAnnounce_V5>("BankingUIAnnounce_V5", "version host port pingRoute platform"),
        Entry<PayVersion>("PayVersion", "Title Version Copyright Description StartDate"),
        Entry<Event>("Event", "Identification Type"),
        Entry<CompletionPercentageEvent>("CompletionPercentageEvent", "Identification Type Percentage OperationType"),
        Entry<WarningEvent>("WarningEvent", "Identification Type Code Message"),
        Entry<Event_V5>("Event_V5", "Identification Type"),
        Entry<CompletionPercentageEvent_V5>("CompletionPercentageEvent_V5",
                                            "Identification Type Percentage OperationType"),
        Entry<Response>("Response", "CommandId Type"),
        Entry<EventResponse>("EventResponse", "CommandId Type Event"),
        Entry<CompletedResponse>("CompletedResponse", "CommandId Type"),
        Entry<ErrorResponse>("ErrorResponse", "CommandId Type Code Message"),
        Entry<Response_V5>("Response_V5", "CommandId Type"),
        Entry<EventResponse_V5>("EventResponse_V5", "CommandId Type Event"),
        Entry<CompletedResponse_V5>("CompletedResponse_V5", "CommandId Type"),
        Entry<ErrorResponse_V5>("ErrorResponse_V5", "CommandId Type Code Message"),
        Entry<WarningResponse_V5>("WarningResponse_V5", "CommandId Type Code Message"),
        Entry<Result>("Result", "QueryId Type Url SourceEndpoint UserData Data OldVal NewVal"),
        Entry<Result_V5>("Result_V5", "QueryId Type Url SourceEndpoint UserData Data OldVal NewVal"),
        Entry<PingRequest_V5>("PingRequest_V5", "Url"),
        Entry<ShutdownRequest_V5>("ShutdownRequest_V5", "Url"),
        Entry<QUIT>("QUIT", "force"),
        Entry<QUIT_V5>("QUIT_V5", "force"),
        Entry<SYNC_HEARTBEAT>("SYNC_HEARTBEAT", "host port notificationRoute"),
        Entry<SYNC_QUIT>("SYNC_QUIT", "host port"),
        Entry<SYNC_RESEND_NOTIFICATION>("SYNC_RESEND_NOTIFICATION", "host port notificationRoute"),
        Entry<SYNC_LOGIN_OR_NAVIGATE_AND_ATTACH_NEW_YEAR>("SYNC_LOGIN_OR_NAVIGATE_AND_ATTACH_NEW_YEAR",
                                                          "route filePathPast filePathPresent"),
        Entry<SYNC_LOGIN_OR_NAVIGATE_AND_SAVE>("SYNC_LOGIN_OR_NAVIGATE_AND_SAVE", "route filePath"),
        Entry<SYNC_LOGIN_OR_NAVIGATE_AND_SELECT>("SYNC_LOGIN_OR_NAVIGATE_AND_SELECT", "route filePath"),
        Entry<SYNC_LOGIN_OR_NAVIGATE_AND_SET_VIEW_STATE>("SYNC_LOGIN_OR_NAVIGATE_AND_SET_VIEW_STATE", "route state"),
        Entry<SYNC_SET_LOCALE>("SYNC_SET_LOCALE", "locale"),
        Entry<SYNC_SYNC_FILE>("SYNC_SYNC_FILE", "filePath"),
        Entry<SYNC_WINDOW>("SYNC_WINDOW", "show onTop center bounds route hwnd"),
        Entry<IS_ATTACHED>("IS_ATTACHED", "localPath"),
        Entry<PATH_COMPARER>("PATH_COMPARER", "syncPath localPath"),
        Entry<Notification>("Notification", "type"),
        Entry<NotificationAccounting>("NotificationAccounting", "type ids files added removed isKnown"),
        Entry<NotificationAttached>("NotificationAttached", "type ids localIds remoteIds"),
        Entry<NotificationEnabled>("NotificationEnabled", "type ids active message messageUrl reasonCode"),
    };
    return catalogue;
}

}  // namespace wstest
