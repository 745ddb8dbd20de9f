// Received messages of a family are told apart by their kind: the tree is read once as the family's
// base class, and then again as the class its kind names.
#pragma once

#include <boost/property_tree/ptree.hpp>

#include <memory>

#include "libquessa/webservices/types/messages.h"

namespace Corvant::WebServices::Types {

// Type "Event" gives an EventResponse (its Event field made by MakeEvent), "Completed" a
// CompletedResponse, every other value an ErrorResponse.
std::shared_ptr<Response> MakeResponse(const ptree& tree);
// Type "Event", "Completed", "Error" and "Warning" give EventResponse_V5 (its Event field made by
// MakeEvent_V5), CompletedResponse_V5, ErrorResponse_V5 and WarningResponse_V5; any other value a
// plain Response_V5.
std::shared_ptr<Response_V5> MakeResponse_V5(const ptree& tree);
// The tree of an event: Type "CompletionPercentage" gives a CompletionPercentageEvent, "Warning" a
// WarningEvent; any other value nothing.
std::shared_ptr<Event> MakeEvent(const ptree& tree);
// Type "CompletionPercentage" gives a CompletionPercentageEvent_V5; any other value nothing.
std::shared_ptr<Event_V5> MakeEvent_V5(const ptree& tree);
// type "accounting", "attached" and "enabled" give NotificationAccounting, NotificationAttached and
// NotificationEnabled; any other text a plain Notification.
std::shared_ptr<Notification> MakeNotification(const ptree& tree);

}  // namespace Corvant::WebServices::Types
