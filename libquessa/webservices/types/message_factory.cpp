/*
 * Turns a parsed message tree into its concrete message object. Each maker first reads the tree as
 * the base message to learn its type field, then reads the same tree again as the class that type
 * selects. An event response also gets its Event member rebuilt through the event maker and stored
 * as a Base pointer. Unknown types end differently: MakeResponse reads an ErrorResponse,
 * MakeResponse_V5 and MakeNotification keep the base message, and the event makers return nullptr.
 */
#include "libquessa/webservices/types/message_factory.h"

namespace Corvant::WebServices::Types {

namespace {

template <class Message>
std::shared_ptr<Message> ReadAs(const ptree& tree)
{
    auto message = std::make_shared<Message>();
    // An empty key makes the message read from the tree's own root.
    message->Read(std::string(), tree);
    return message;
}

// The tree of the Event member of a response, or an empty one.
const ptree& EventTree(const ptree& response)
{
    // Static, so the returned reference stays valid after the call; a missing member reads as this
    // empty tree.
    static const ptree kEmpty;
    const auto node = response.get_child_optional("Event");
    return node ? *node : kEmpty;
}

}  // namespace

std::shared_ptr<Response> MakeResponse(const ptree& tree)
{
    // This base read serves only to choose the class; the chosen class reads the tree again from
    // the start.
    switch (ReadAs<Response>(tree)->Type.Get().Value()) {
    case ResponseType::Event: {
        auto response = ReadAs<EventResponse>(tree);
        // When the event's type is unknown or missing, MakeEvent gives nullptr and the Event
        // attribute keeps what EventResponse's own read produced.
        if (auto event = MakeEvent(EventTree(tree))) response->Event.Attribute().SetValue(std::shared_ptr<Base>(event));
        return response;
    }
    case ResponseType::Completed:
        return ReadAs<CompletedResponse>(tree);
    // Error, unset, _InternalError and any other number all come back as an ErrorResponse.
    default:
        return ReadAs<ErrorResponse>(tree);
    }
}

std::shared_ptr<Response_V5> MakeResponse_V5(const ptree& tree)
{
    auto response = ReadAs<Response_V5>(tree);
    switch (response->Type.Get().Value()) {
    case ResponseType_V5::Event: {
        auto eventResponse = ReadAs<EventResponse_V5>(tree);
        if (auto event = MakeEvent_V5(EventTree(tree)))
            eventResponse->Event.Attribute().SetValue(std::shared_ptr<Base>(event));
        return eventResponse;
    }
    case ResponseType_V5::Completed:
        return ReadAs<CompletedResponse_V5>(tree);
    case ResponseType_V5::Error:
        return ReadAs<ErrorResponse_V5>(tree);
    case ResponseType_V5::Warning:
        return ReadAs<WarningResponse_V5>(tree);
    default:
        // The already-read base response is returned for types that select no class.
        return response;
    }
}

std::shared_ptr<Event> MakeEvent(const ptree& tree)
{
    switch (ReadAs<Event>(tree)->Type.Get().Value()) {
    case EventType::CompletionPercentage:
        return ReadAs<CompletionPercentageEvent>(tree);
    case EventType::Warning:
        return ReadAs<WarningEvent>(tree);
    default:
        return nullptr;
    }
}

std::shared_ptr<Event_V5> MakeEvent_V5(const ptree& tree)
{
    if (ReadAs<Event_V5>(tree)->Type.Get().Value() == EventType_V5::CompletionPercentage)
        return ReadAs<CompletionPercentageEvent_V5>(tree);
    return nullptr;
}

std::shared_ptr<Notification> MakeNotification(const ptree& tree)
{
    auto notification = ReadAs<Notification>(tree);
    // Compared as exact text; any other type, including none, keeps the base notification.
    const std::string& type = notification->type.Get().Text();
    if (type == "accounting") return ReadAs<NotificationAccounting>(tree);
    if (type == "attached") return ReadAs<NotificationAttached>(tree);
    if (type == "enabled") return ReadAs<NotificationEnabled>(tree);
    return notification;
}

}  // namespace Corvant::WebServices::Types
