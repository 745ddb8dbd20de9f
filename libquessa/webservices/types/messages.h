// The messages of the web-service protocol. Each class lists its fields in declaration order; the field
// name is the JSON key, spelled as the peer spells it. A subclass holds its base's fields first, and
// all of them form one flat JSON object. "Sent" messages are filled and written by this program,
// "received" ones read from what a service program sent.
#pragma once

#include "libquessa/webservices/types/base.h"
#include "libquessa/webservices/types/containers.h"
#include "libquessa/webservices/types/enumerations.h"
#include "libquessa/webservices/types/values.h"

namespace Corvant::WebServices::Types {

// ---- Values made of fields ----

class Bounds : public Base {
    VEDRIN_WS_MESSAGE(Bounds)
    VEDRIN_WS_FIELD(Int, width);
    VEDRIN_WS_FIELD(Int, height);
};

class DefId : public Base {
    VEDRIN_WS_MESSAGE(DefId)
    VEDRIN_WS_FIELD(Bool, needLogin);
    VEDRIN_WS_FIELD(String, path);
};

class State : public Base {
    VEDRIN_WS_MESSAGE(State)
    VEDRIN_WS_FIELD(List<String>, attachFiles);
};

// ---- Announcements, received when a service program starts ----

// The synchronisation service's address and version.
class Announce : public Base {
    VEDRIN_WS_MESSAGE(Announce)
    VEDRIN_WS_FIELD(String, host);
    VEDRIN_WS_FIELD(Int, port);
    VEDRIN_WS_FIELD(String, version);
};

// The banking service's address (the port as text), instance, process, platform, version and routes.
class AnnouncingMessage : public Base {
    VEDRIN_WS_MESSAGE(AnnouncingMessage)
    VEDRIN_WS_FIELD(String, Host);
    VEDRIN_WS_FIELD(String, Port);
    VEDRIN_WS_FIELD(String, InstanceId);
    VEDRIN_WS_FIELD(Int, Pid);
    VEDRIN_WS_FIELD(Platforms, Platform);
    VEDRIN_WS_FIELD(String, Version);
    VEDRIN_WS_FIELD(String, CommandRoute);
    VEDRIN_WS_FIELD(String, ShutdownRoute);
    VEDRIN_WS_FIELD(String, QueryRoute);
    VEDRIN_WS_FIELD(String, AbortQueryRoute);
};

class AnnouncingMessage_V5 : public Base {
    VEDRIN_WS_MESSAGE(AnnouncingMessage_V5)
    VEDRIN_WS_FIELD(String, Host);
    VEDRIN_WS_FIELD(String, Port);
    VEDRIN_WS_FIELD(String, InstanceId);
    VEDRIN_WS_FIELD(Platforms_V5, Platform);
    VEDRIN_WS_FIELD(String, Version);
    VEDRIN_WS_FIELD(String, CommandListeningRoute);
    VEDRIN_WS_FIELD(String, ShutdownRoute);
    VEDRIN_WS_FIELD(String, QueryRoute);
    VEDRIN_WS_FIELD(String, AbortQueryRoute);
    VEDRIN_WS_FIELD(String, PingRoute);
};

// The banking interface: its platform is a plain text.
class BankingUIAnnounce_V5 : public Base {
    VEDRIN_WS_MESSAGE(BankingUIAnnounce_V5)
    VEDRIN_WS_FIELD(String, version);
    VEDRIN_WS_FIELD(String, host);
    VEDRIN_WS_FIELD(Int, port);
    VEDRIN_WS_FIELD(String, pingRoute);
    VEDRIN_WS_FIELD(String, platform);
};

// The payment service's description of itself.
class PayVersion : public Base {
    VEDRIN_WS_MESSAGE(PayVersion)
    VEDRIN_WS_FIELD(String, Title);
    VEDRIN_WS_FIELD(String, Version);
    VEDRIN_WS_FIELD(String, Copyright);
    VEDRIN_WS_FIELD(String, Description);
    VEDRIN_WS_FIELD(String, StartDate);
};

// ---- Events, received inside event responses ----

class Event : public Base {
    VEDRIN_WS_MESSAGE(Event)
    VEDRIN_WS_FIELD(String, Identification);
    VEDRIN_WS_FIELD(EventType, Type);
};

class CompletionPercentageEvent : public Event {
    VEDRIN_WS_MESSAGE(CompletionPercentageEvent)
    VEDRIN_WS_FIELD(Double, Percentage);
    VEDRIN_WS_FIELD(Types::OperationType, OperationType);
};

class WarningEvent : public Event {
    VEDRIN_WS_MESSAGE(WarningEvent)
    VEDRIN_WS_FIELD(WarningCode, Code);
    VEDRIN_WS_FIELD(String, Message);
};

class Event_V5 : public Base {
    VEDRIN_WS_MESSAGE(Event_V5)
    VEDRIN_WS_FIELD(String, Identification);
    VEDRIN_WS_FIELD(EventType_V5, Type);
};

class CompletionPercentageEvent_V5 : public Event_V5 {
    VEDRIN_WS_MESSAGE(CompletionPercentageEvent_V5)
    VEDRIN_WS_FIELD(Double, Percentage);
    VEDRIN_WS_FIELD(OperationType_V5, OperationType);
};

// ---- Responses of the banking service to a command ----

class Response : public Base {
    VEDRIN_WS_MESSAGE(Response)
    VEDRIN_WS_FIELD(String, CommandId);
    VEDRIN_WS_FIELD(ResponseType, Type);
};

class EventResponse : public Response {
    VEDRIN_WS_MESSAGE(EventResponse)
    VEDRIN_WS_FIELD(Types::Event, Event);
};

class CompletedResponse : public Response {
    VEDRIN_WS_MESSAGE(CompletedResponse)
};

class ErrorResponse : public Response {
    VEDRIN_WS_MESSAGE(ErrorResponse)
    VEDRIN_WS_FIELD(ErrorCodes, Code);
    VEDRIN_WS_FIELD(String, Message);
};

class Response_V5 : public Base {
    VEDRIN_WS_MESSAGE(Response_V5)
    VEDRIN_WS_FIELD(String, CommandId);
    VEDRIN_WS_FIELD(ResponseType_V5, Type);
};

class EventResponse_V5 : public Response_V5 {
    VEDRIN_WS_MESSAGE(EventResponse_V5)
    VEDRIN_WS_FIELD(Types::Event_V5, Event);
};

class CompletedResponse_V5 : public Response_V5 {
    VEDRIN_WS_MESSAGE(CompletedResponse_V5)
};

class ErrorResponse_V5 : public Response_V5 {
    VEDRIN_WS_MESSAGE(ErrorResponse_V5)
    VEDRIN_WS_FIELD(ErrorCodes_V5, Code);
    VEDRIN_WS_FIELD(String, Message);
};

class WarningResponse_V5 : public Response_V5 {
    VEDRIN_WS_MESSAGE(WarningResponse_V5)
    VEDRIN_WS_FIELD(WarningCodes_V5, Code);
    VEDRIN_WS_FIELD(String, Message);
};

// ---- Query results of the banking service; with Type "Data", Data is itself a JSON document ----

class Result : public Base {
    VEDRIN_WS_MESSAGE(Result)
    VEDRIN_WS_FIELD(String, QueryId);
    VEDRIN_WS_FIELD(ResultType, Type);
    VEDRIN_WS_FIELD(String, Url);
    VEDRIN_WS_FIELD(String, SourceEndpoint);
    VEDRIN_WS_FIELD(JSON, UserData);
    VEDRIN_WS_FIELD(String, Data);
    VEDRIN_WS_FIELD(String, OldVal);
    VEDRIN_WS_FIELD(String, NewVal);
};

class Result_V5 : public Base {
    VEDRIN_WS_MESSAGE(Result_V5)
    VEDRIN_WS_FIELD(String, QueryId);
    VEDRIN_WS_FIELD(ResultType_V5, Type);
    VEDRIN_WS_FIELD(String, Url);
    VEDRIN_WS_FIELD(String, SourceEndpoint);
    VEDRIN_WS_FIELD(JSON, UserData);
    VEDRIN_WS_FIELD(String, Data);
    VEDRIN_WS_FIELD(String, OldVal);
    VEDRIN_WS_FIELD(String, NewVal);
};

// ---- Requests to the banking services, sent ----

// Url: this program's local server, "http://" host ":" port "/".
class PingRequest_V5 : public Base {
    VEDRIN_WS_MESSAGE(PingRequest_V5)
    VEDRIN_WS_FIELD(String, Url);
};

class ShutdownRequest_V5 : public Base {
    VEDRIN_WS_MESSAGE(ShutdownRequest_V5)
    VEDRIN_WS_FIELD(String, Url);
};

class QUIT : public Base {
    VEDRIN_WS_MESSAGE(QUIT)
    VEDRIN_WS_FIELD(Bool, force);
};

class QUIT_V5 : public Base {
    VEDRIN_WS_MESSAGE(QUIT_V5)
    VEDRIN_WS_FIELD(Bool, force);
};

// ---- Commands to the synchronisation service, sent ----

// This program's local server and the route on which it takes notifications.
class SYNC_HEARTBEAT : public Base {
    VEDRIN_WS_MESSAGE(SYNC_HEARTBEAT)
    VEDRIN_WS_FIELD(String, host);
    VEDRIN_WS_FIELD(Int, port);
    VEDRIN_WS_FIELD(String, notificationRoute);
};

class SYNC_QUIT : public Base {
    VEDRIN_WS_MESSAGE(SYNC_QUIT)
    VEDRIN_WS_FIELD(String, host);
    VEDRIN_WS_FIELD(Int, port);
};

class SYNC_RESEND_NOTIFICATION : public Base {
    VEDRIN_WS_MESSAGE(SYNC_RESEND_NOTIFICATION)
    VEDRIN_WS_FIELD(String, host);
    VEDRIN_WS_FIELD(Int, port);
    VEDRIN_WS_FIELD(String, notificationRoute);
};

class SYNC_LOGIN_OR_NAVIGATE_AND_ATTACH_NEW_YEAR : public Base {
    VEDRIN_WS_MESSAGE(SYNC_LOGIN_OR_NAVIGATE_AND_ATTACH_NEW_YEAR)
    VEDRIN_WS_FIELD(String, route);
    VEDRIN_WS_FIELD(String, filePathPast);
    VEDRIN_WS_FIELD(String, filePathPresent);
};

class SYNC_LOGIN_OR_NAVIGATE_AND_SAVE : public Base {
    VEDRIN_WS_MESSAGE(SYNC_LOGIN_OR_NAVIGATE_AND_SAVE)
    VEDRIN_WS_FIELD(String, route);
    VEDRIN_WS_FIELD(String, filePath);
};

class SYNC_LOGIN_OR_NAVIGATE_AND_SELECT : public Base {
    VEDRIN_WS_MESSAGE(SYNC_LOGIN_OR_NAVIGATE_AND_SELECT)
    VEDRIN_WS_FIELD(String, route);
    VEDRIN_WS_FIELD(String, filePath);
};

class SYNC_LOGIN_OR_NAVIGATE_AND_SET_VIEW_STATE : public Base {
    VEDRIN_WS_MESSAGE(SYNC_LOGIN_OR_NAVIGATE_AND_SET_VIEW_STATE)
    VEDRIN_WS_FIELD(String, route);
    VEDRIN_WS_FIELD(State, state);
};

class SYNC_SET_LOCALE : public Base {
    VEDRIN_WS_MESSAGE(SYNC_SET_LOCALE)
    VEDRIN_WS_FIELD(Locale, locale);
};

class SYNC_SYNC_FILE : public Base {
    VEDRIN_WS_MESSAGE(SYNC_SYNC_FILE)
    VEDRIN_WS_FIELD(String, filePath);
};

// Shows the service's window: visible, on top, centred, its size, the route and the owner window.
class SYNC_WINDOW : public Base {
    VEDRIN_WS_MESSAGE(SYNC_WINDOW)
    VEDRIN_WS_FIELD(Bool, show);
    VEDRIN_WS_FIELD(Bool, onTop);
    VEDRIN_WS_FIELD(Center, center);
    VEDRIN_WS_FIELD(Bounds, bounds);
    VEDRIN_WS_FIELD(String, route);
    VEDRIN_WS_FIELD(String, hwnd);
};

// Whether the accounting file at localPath is attached; the answer "true" means yes.
class IS_ATTACHED : public Base {
    VEDRIN_WS_MESSAGE(IS_ATTACHED)
    VEDRIN_WS_FIELD(String, localPath);
};

// Whether the synchronised path and the local path name the same file; the answer "true" means yes.
class PATH_COMPARER : public Base {
    VEDRIN_WS_MESSAGE(PATH_COMPARER)
    VEDRIN_WS_FIELD(String, syncPath);
    VEDRIN_WS_FIELD(String, localPath);
};

// ---- Notifications of the synchronisation service, received ----

class Notification : public Base {
    VEDRIN_WS_MESSAGE(Notification)
    VEDRIN_WS_FIELD(String, type);
};

class NotificationAccounting : public Notification {
    VEDRIN_WS_MESSAGE(NotificationAccounting)
    VEDRIN_WS_FIELD(List<String>, ids);
    VEDRIN_WS_FIELD(Int, files);
    VEDRIN_WS_FIELD(Int, added);
    VEDRIN_WS_FIELD(Int, removed);
    VEDRIN_WS_FIELD(Bool, isKnown);
};

class NotificationAttached : public Notification {
    VEDRIN_WS_MESSAGE(NotificationAttached)
    VEDRIN_WS_FIELD(List<String>, ids);
    VEDRIN_WS_FIELD(Map<DefId>, localIds);
    VEDRIN_WS_FIELD(Map<DefId>, remoteIds);
};

class NotificationEnabled : public Notification {
    VEDRIN_WS_MESSAGE(NotificationEnabled)
    VEDRIN_WS_FIELD(List<String>, ids);
    VEDRIN_WS_FIELD(Bool, active);
    VEDRIN_WS_FIELD(String, message);
    VEDRIN_WS_FIELD(String, messageUrl);
    VEDRIN_WS_FIELD(String, reasonCode);
};

}  // namespace Corvant::WebServices::Types
