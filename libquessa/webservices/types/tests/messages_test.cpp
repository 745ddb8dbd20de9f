/*
 * Tests the message classes against their JSON text. It covers the catalogue of classes and their
 * field lists, round trips through Write, MessageJsonText and Read, and the exact bytes of
 * commands sent to the peer. It also covers how reading treats unknown and missing members.
 * Finally it checks how the factory functions pick a response, event or notification class from
 * the "Type" or "type" member, for the current and the _V5 generation. Sent and Received are the
 * two halves of the wire: a message written into a fresh tree and turned into text, and a text
 * parsed into a tree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "libquessa/webservices/types/json_reader.h"
#include "libquessa/webservices/types/json_writer.h"
#include "libquessa/webservices/types/message_factory.h"
#include "libquessa/webservices/types/tests/catalogue_fixture.h"

namespace {

using namespace Corvant::WebServices::Types;
using wstest::FieldNames;
using wstest::Catalogue;

// The empty key makes the message's fields members of the root itself; MessageJsonText then gives
// the compact text.
std::string Sent(Base& message)
{
    ptree tree;
    message.Write(std::string(), tree);
    return MessageJsonText(tree);
}

// ReadJson throws json_parser_error on bad text, which fails the calling test.
ptree Received(std::string_view text)
{
    ptree tree;
    ReadJson(text, tree);
    return tree;
}

TEST(Catalogue, EveryClassHasItsFieldsAndItsName)
{
    // Pins the catalogue's size, so adding or removing an entry must update this count.
    EXPECT_EQ(Catalogue().size(), 44u);
    for (const auto& entry : Catalogue()) {
        const auto message = entry.make();
        EXPECT_EQ(message->GetTypeName(), entry.name);
        // FieldNames gives the space-separated field names, compared with the list stored in the
        // catalogue entry.
        EXPECT_EQ(FieldNames(*message), entry.fields) << entry.name;
    }
    // bounds is a nested message, and its own fields are checked here.
    EXPECT_EQ(FieldNames(SYNC_WINDOW().bounds.Get()), "width height");
}

TEST(Catalogue, EveryClassRoundTripsThroughItsJsonText)
{
    int seed = 0;
    for (const auto& entry : Catalogue()) {
        const auto sent = entry.make();
        wstest::FillMessage(*sent, seed);
        ptree tree;
        sent->Write(std::string(), tree);
        // Every attribute must produce one root member, so a filled field that writes nothing is
        // caught here rather than lost silently in the round trip.
        EXPECT_EQ(tree.size(), sent->Attributes().size()) << entry.name << ": a field wrote no member";
        const std::string text = MessageJsonText(tree);

        const auto received = entry.make();
        received->Read(std::string(), Received(text));
        // The received message is written again and must match the sent text byte for byte, which
        // checks Read and Write together.
        EXPECT_EQ(Sent(*received), text) << entry.name;
    }
}

TEST(Catalogue, HeartbeatGivesItsExactBytes)
{
    SYNC_HEARTBEAT heartbeat;
    heartbeat.host.Set(String("127.0.0.1"));
    // Int is built from the text "5555" and assigned through ToAttr; it must go out as the bare
    // number 5555.
    heartbeat.port.Assign(Int(std::string("5555")).ToAttr());
    heartbeat.notificationRoute.Set(String("/Notification"));
    EXPECT_EQ(Sent(heartbeat), "{\"host\":\"127.0.0.1\",\"port\":5555,\"notificationRoute\":\"\\/Notification\"}\n");

    ptree tree;
    heartbeat.Write(std::string(), tree);
    std::ostringstream pretty;
    // The same tree in pretty form: four-space indent and ": " between key and value.
    my_write_json_internal(pretty, tree, std::string(), true);
    EXPECT_EQ(pretty.str(),
              "{\n    \"host\": \"127.0.0.1\",\n    \"port\": 5555,\n    \"notificationRoute\": \"\\/Notification\"\n}\n");
}

TEST(Catalogue, SentCommandsAsThePeerReadsThem)
{
    SYNC_WINDOW window;
    window.show.Set(Bool(true));
    window.center.Set(Center(Center::True));
    window.bounds.Get().width.Set(Int(800));
    window.bounds.Get().height.Set(Int(600));
    window.route.Set(String("/home"));
    window.hwnd.Set(String("0"));
    // onTop was never set and still goes out as false. bounds nests as an object. hwnd "0" stays
    // quoted because a lone 0 is never bare.
    EXPECT_EQ(Sent(window),
              "{\"show\":true,\"onTop\":false,\"center\":true,\"bounds\":{\"width\":800,\"height\":600},"
              "\"route\":\"\\/home\",\"hwnd\":\"0\"}\n");
    window.center.Set(Center(Center::Auto));
    // Center::True writes the bare literal true, while Center::Auto writes the text "auto".
    EXPECT_NE(Sent(window).find("\"center\":\"auto\""), std::string::npos);

    SYNC_LOGIN_OR_NAVIGATE_AND_SET_VIEW_STATE view;
    view.route.Set(String("/home"));
    // state is left out while it is empty; once attachFiles gains an element, the nested object
    // and its array appear.
    EXPECT_EQ(Sent(view), "{\"route\":\"\\/home\"}\n");
    view.state.Get().attachFiles.Get().Add(String("/books/2024.vdq"));
    EXPECT_EQ(Sent(view), "{\"route\":\"\\/home\",\"state\":{\"attachFiles\":[\"\\/books\\/2024.vdq\"]}}\n");

    SYNC_SET_LOCALE locale;
    // An unset locale still writes its member, with empty text.
    EXPECT_EQ(Sent(locale), "{\"locale\":\"\"}\n");
    locale.locale.Set(Locale(Locale::fr_CH));
    EXPECT_EQ(Sent(locale), "{\"locale\":\"fr_CH\"}\n");

    // The rule looks at the text only: a text field that looks like a number goes out as one, an Int
    // of 0 as a text, a Double as a number only while its 17-digit text is short.
    SYNC_QUIT quit;
    quit.host.Set(String("123"));
    // port was never set, so it writes its text "0", which stays quoted.
    EXPECT_EQ(Sent(quit), "{\"host\":123,\"port\":\"0\"}\n");
    CompletionPercentageEvent progress;
    progress.Percentage.Set(Double(0.5));
    EXPECT_NE(Sent(progress).find("\"Percentage\":0.5,"), std::string::npos);
    progress.Percentage.Set(Double(0.1));
    // 0.1 prints as 0.10000000000000001, nineteen bytes, which is past the twelve-byte limit, so
    // it is quoted; 0.5 is short enough to go bare.
    EXPECT_NE(Sent(progress).find("\"Percentage\":\"0.10000000000000001\","), std::string::npos);
}

TEST(Catalogue, ReadingIgnoresOtherMembersAndDefaultsMissingOnes)
{
    AnnouncingMessage announce;
    // Member names match case-sensitively: "host" does not fill Host, which stays empty. "Port",
    // "Pid" and "Platform" fill their fields, and the extra "x" is ignored.
    announce.Read(std::string(), Received("{\"host\":\"h\",\"Port\":\"5000\",\"Pid\":42,\"Platform\":\"Linux\",\"x\":[1]}"));
    EXPECT_EQ(announce.Host.Get().Text(), "");
    EXPECT_EQ(announce.Port.Get().Text(), "5000");
    EXPECT_EQ(announce.Pid.Get().Value(), 42);
    // Platform compares equal both to the enumerator and to its number.
    EXPECT_TRUE(announce.Platform.Equals(Platforms::Linux));
    EXPECT_TRUE(announce.Platform.Equals(3));

    Announce sync;
    sync.Read(std::string(), Received("{\"host\":\"127.0.0.1\",\"port\":\"6000\",\"version\":\"4.4.0\"}"));
    // port arrives as the text "6000" and reads as the Int 6000.
    EXPECT_EQ(sync.port.Get().Value(), 6000);

    Result result;
    result.Read(std::string(), Received("{\"QueryId\":\"q\",\"Type\":\"Data\",\"UserData\":{\"a\":1},\"Data\":\"[1]\"}"));
    EXPECT_TRUE(result.Type.Equals(ResultType::Data));
    EXPECT_FALSE(result.Type.Equals(3));
    // UserData read from a nested object is kept as compact JSON text in which every scalar became
    // a string, so 1 turns into "1".
    EXPECT_EQ(result.UserData.Get().Text(), "{\"a\":\"1\"}\n");
    // A member absent from the text leaves OldVal with empty text.
    EXPECT_EQ(result.OldVal.Get().Text(), "");
}

struct ResponseCase {
    const char* name;
    std::string body;
    const char* typeName;
};

TEST(ReceivedMessages, ResponsesFindTheirClassByType)
{
    // In the current generation, any Type other than Completed, Error or Event yields
    // ErrorResponse; this includes Warning, an unknown word and a missing Type.
    const ResponseCase current[] = {
        {"completed", "{\"CommandId\":\"c1\",\"Type\":\"Completed\",\"Code\":\"Unknown\"}", "CompletedResponse"},
        {"error", "{\"CommandId\":\"c1\",\"Type\":\"Error\",\"Code\":\"UnsavedFactFile\"}", "ErrorResponse"},
        {"event", "{\"CommandId\":\"c1\",\"Type\":\"Event\"}", "EventResponse"},
        {"unknown_type", "{\"CommandId\":\"c1\",\"Type\":\"Bogus\"}", "ErrorResponse"},
        {"warning_is_not_current", "{\"CommandId\":\"c1\",\"Type\":\"Warning\"}", "ErrorResponse"},
        {"no_type", "{\"CommandId\":\"c1\"}", "ErrorResponse"},
    };
    for (const auto& c : current) {
        const auto response = MakeResponse(Received(c.body));
        EXPECT_EQ(response->GetTypeName(), c.typeName) << c.name;
        // Whatever class is chosen keeps the CommandId it read.
        EXPECT_EQ(response->CommandId.Get().Text(), "c1") << c.name;
    }
    const auto completed = MakeResponse(Received(current[0].body));
    // CompletedResponse has only CommandId and Type, so the Code member in its text is not kept.
    EXPECT_EQ(FieldNames(*completed), "CommandId Type");
    const auto error = std::dynamic_pointer_cast<ErrorResponse>(MakeResponse(Received(current[1].body)));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Code.Get().Value(), 7);

    // The _V5 generation still knows Warning, and falls back to the plain Response_V5 for an
    // unknown or missing Type.
    const ResponseCase older[] = {
        {"completed", "{\"CommandId\":\"c1\",\"Type\":\"Completed\"}", "CompletedResponse_V5"},
        {"error", "{\"CommandId\":\"c1\",\"Type\":\"Error\"}", "ErrorResponse_V5"},
        {"warning", "{\"CommandId\":\"c1\",\"Type\":\"Warning\",\"Code\":\"FileSaved\"}", "WarningResponse_V5"},
        {"event", "{\"CommandId\":\"c1\",\"Type\":\"Event\"}", "EventResponse_V5"},
        {"unknown_type", "{\"CommandId\":\"c1\",\"Type\":\"Bogus\"}", "Response_V5"},
        {"no_type", "{\"CommandId\":\"c1\"}", "Response_V5"},
    };
    for (const auto& c : older) {
        const auto response = MakeResponse_V5(Received(c.body));
        EXPECT_EQ(response->GetTypeName(), c.typeName) << c.name;
        EXPECT_EQ(response->CommandId.Get().Text(), "c1") << c.name;
    }
}

TEST(ReceivedMessages, EventResponsesCarryTheEventOfTheirKind)
{
    // The nested Event object becomes the class named by its own Type member; Percentage is read
    // from a JSON number.
    const auto progress = std::dynamic_pointer_cast<EventResponse>(MakeResponse(Received(
        "{\"CommandId\":\"c\",\"Type\":\"Event\",\"Event\":{\"Identification\":\"e1\",\"Type\":\"CompletionPercentage\","
        "\"Percentage\":0.5,\"OperationType\":\"Save\"}}")));
    ASSERT_TRUE(progress);
    const auto* event = dynamic_cast<CompletionPercentageEvent*>(&progress->Event.Get());
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->Identification.Get().Text(), "e1");
    EXPECT_EQ(event->Percentage.Get().Value(), 0.5);
    EXPECT_EQ(event->OperationType.Get().Value(), 7);

    // This body has no CommandId, and the factory still builds the response and its WarningEvent.
    const auto warning = std::dynamic_pointer_cast<EventResponse>(MakeResponse(Received(
        "{\"Type\":\"Event\",\"Event\":{\"Type\":\"Warning\",\"Code\":\"FileSaved\",\"Message\":\"m\"}}")));
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->Event.Get().GetTypeName(), "WarningEvent");
    EXPECT_EQ(dynamic_cast<WarningEvent&>(warning->Event.Get()).Code.Get().Value(), 7);

    // The older generation has no warning event: the response keeps the plain event it read.
    const auto older = std::dynamic_pointer_cast<EventResponse_V5>(MakeResponse_V5(Received(
        "{\"Type\":\"Event\",\"Event\":{\"Identification\":\"w\",\"Type\":\"Warning\"}}")));
    ASSERT_TRUE(older);
    EXPECT_EQ(older->Event.Get().GetTypeName(), "Event_V5");
    EXPECT_EQ(older->Event.Get().Identification.Get().Text(), "w");

    // The event factories return null for a Type they do not know: Warning in _V5, Other in the
    // current generation.
    EXPECT_FALSE(MakeEvent_V5(Received("{\"Type\":\"Warning\"}")));
    EXPECT_FALSE(MakeEvent(Received("{\"Type\":\"Other\"}")));
    EXPECT_EQ(MakeEvent_V5(Received("{\"Type\":\"CompletionPercentage\"}"))->GetTypeName(),
              "CompletionPercentageEvent_V5");
}

TEST(ReceivedMessages, NotificationsFindTheirClassByType)
{
    // ids is a list of texts, and localIds is a map whose entries are read as DefId messages keyed
    // by member name.
    const auto attached = std::dynamic_pointer_cast<NotificationAttached>(MakeNotification(Received(
        "{\"type\":\"attached\",\"ids\":[\"1\",\"2\"],\"localIds\":{\"a\":{\"needLogin\":true,\"path\":\"\\/x\"},"
        "\"b\":{\"path\":\"y\"}}}")));
    ASSERT_TRUE(attached);
    EXPECT_EQ(attached->ids.Get().Elements().size(), 2u);
    const auto& local = attached->localIds.Get().Entries();
    ASSERT_EQ(local.size(), 2u);
    EXPECT_TRUE(local.at("a").Value().needLogin.Get().Value());
    EXPECT_EQ(local.at("a").Value().path.Get().Text(), "/x");
    // Entry b sent no needLogin, so it reads false. remoteIds is absent and reads as an empty map.
    EXPECT_FALSE(local.at("b").Value().needLogin.Get().Value());
    EXPECT_TRUE(attached->remoteIds.Get().Entries().empty());

    // A notification sent without ids (an empty list is sent as no member) still reads.
    const auto accounting = std::dynamic_pointer_cast<NotificationAccounting>(
        MakeNotification(Received("{\"type\":\"accounting\",\"files\":3,\"isKnown\":true}")));
    ASSERT_TRUE(accounting);
    EXPECT_TRUE(accounting->ids.Get().Elements().empty());
    EXPECT_EQ(accounting->files.Get().Value(), 3);

    EXPECT_EQ(MakeNotification(Received("{\"type\":\"enabled\",\"active\":\"1\"}"))->GetTypeName(),
              "NotificationEnabled");
    // Type matching is case-sensitive, so "Attached" falls back to the base Notification class.
    EXPECT_EQ(MakeNotification(Received("{\"type\":\"Attached\"}"))->GetTypeName(), "Notification");
}

}  // namespace
