/*
 * Tests how a message field's attribute takes values. Assign and CopyFrom copy into the value
 * object the field already owns. SetValue instead installs a shared value, and only one of the
 * field's own type or of a class derived from it. ToString gives placeholder texts for nested
 * messages and containers. Lists refuse every kind of copy, maps copy each entry, and nested
 * messages copy field by field until the source runs out of fields.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "libquessa/webservices/types/messages.h"

namespace {

using namespace Corvant::WebServices::Types;

TEST(Attributes, AssignCopiesIntoTheFieldsOwnValue)
{
    SYNC_HEARTBEAT message;
    // The address of the field's value is taken before Assign so the test can show that Assign
    // copies into this same object rather than adopting the attribute's value.
    String* const own = &message.host.Get();
    String given("127.0.0.1");
    // ToAttr gives an attribute with kDynamicName, not a field name; after Assign the field still
    // reports "host".
    const std::shared_ptr<IAttr> lone = given.ToAttr();
    EXPECT_EQ(lone->Name(), kDynamicName);
    message.host.Assign(lone);
    given.SetText("changed");
    dynamic_cast<AttrInternal<String>&>(*lone).Value().SetText("changed too");
    EXPECT_EQ(&message.host.Get(), own);
    EXPECT_EQ(message.host.Get().Text(), "127.0.0.1");
    EXPECT_EQ(message.host.Attribute().Name(), "host");

    Int port(5555);
    // The source's text is produced before Assign, and the field's text afterwards must still read
    // 5555.
    port.ToString();
    message.port.Assign(port.ToAttr());
    EXPECT_EQ(message.port.Attribute().ToString(), "5555");

    // Copying a number copies its value; the target's text follows it.
    AttrInternal<Int> source("n", Int(-7));
    message.port.Attribute().CopyFrom(source);
    EXPECT_EQ(message.port.Attribute().ToString(), "-7");

    AttrInternal<Bool> yes("b", Bool(true));
    // Built with only a name, then given yes's true value by CopyFrom.
    AttrInternal<Bool> no("b");
    no.CopyFrom(yes);
    EXPECT_TRUE(no.Value().Value());
}

TEST(Attributes, SetValueSharesOnlyAValueOfTheFieldsType)
{
    SYNC_HEARTBEAT one;
    SYNC_HEARTBEAT two;
    auto shared = std::make_shared<String>("shared");
    // SetValue does not copy: both fields end up holding the one String object, so a later change
    // to it is seen through both.
    one.host.Attribute().SetValue(std::shared_ptr<Type>(shared));
    two.host.Attribute().SetValue(std::shared_ptr<Type>(shared));
    shared->SetText("seen by both");
    EXPECT_EQ(one.host.Get().Text(), "seen by both");
    EXPECT_EQ(two.host.Get().Text(), "seen by both");

    // A value of another type is refused and the field keeps its value.
    EXPECT_THROW(one.port.Attribute().SetValue(std::shared_ptr<Type>(std::make_shared<String>("x"))),
                 std::invalid_argument);
    // A message value is refused by a scalar field just as a String is.
    EXPECT_THROW(one.port.Attribute().SetValue(std::shared_ptr<Base>(std::make_shared<Bounds>())),
                 std::invalid_argument);
    // After both refusals the Int field still shows its starting text "0".
    EXPECT_EQ(one.port.Attribute().ToString(), "0");
    EXPECT_THROW(one.port.Attribute().CopyFrom(one.host.Attribute()), std::invalid_argument);

    // A nested field takes a value of a derived class.
    EventResponse response;
    auto warning = std::make_shared<WarningEvent>();
    // The Event field accepts a WarningEvent because it derives from Event, and the field then
    // reports the derived class's name.
    response.Event.Attribute().SetValue(std::shared_ptr<Base>(warning));
    EXPECT_EQ(response.Event.Get().GetTypeName(), "WarningEvent");
}

TEST(Attributes, TextsOfContainersAndNestedMessages)
{
    SYNC_WINDOW window;
    window.bounds.Get().width.Set(Int(640));
    // A nested message shows "<struct>" whatever its fields hold; lists show "<list>", maps
    // "<map>", and the Center field shows an empty text here.
    EXPECT_EQ(window.bounds.Attribute().ToString(), "<struct>");
    NotificationAttached attached;
    EXPECT_EQ(attached.ids.Attribute().ToString(), "<list>");
    EXPECT_EQ(attached.localIds.Attribute().ToString(), "<map>");
    EXPECT_EQ(window.center.Attribute().ToString(), "");
}

TEST(Attributes, NestedMessagesCopyFieldByField)
{
    SYNC_WINDOW source;
    source.bounds.Get().width.Set(Int(800));
    source.bounds.Get().height.Set(Int(600));
    SYNC_WINDOW target;
    // Keeping this pointer lets the test show that CopyFrom fills the target's existing Bounds,
    // and that a later change to the source does not reach it.
    Bounds* const own = &target.bounds.Get();
    target.bounds.Attribute().CopyFrom(source.bounds.Attribute());
    source.bounds.Get().width.Set(Int(1));
    EXPECT_EQ(&target.bounds.Get(), own);
    EXPECT_EQ(target.bounds.Get().width.Get().Value(), 800);
    EXPECT_EQ(target.bounds.Get().height.Get().Value(), 600);

    // A source that lacks a field of the target: the fields before the missing one stay copied.
    AttrInternal<Event> event("e");
    AttrInternal<Event> progress("p");
    // progress now holds a CompletionPercentageEvent, which has four fields, while event has two.
    // The copy walks progress's fields in order, copies Identification and Type, then throws
    // out_of_range at Percentage.
    progress.SetValue(std::shared_ptr<Base>(std::make_shared<CompletionPercentageEvent>()));
    event.Value().Identification.Set(String("id"));
    EXPECT_THROW(progress.CopyFrom(event), std::out_of_range);
    EXPECT_EQ(progress.Value().Identification.Get().Text(), "id");
}

TEST(Attributes, ListsRefuseCopiesAndMapsCopyEveryEntry)
{
    NotificationAttached a;
    NotificationAttached b;
    a.ids.Get().Add(String("x"));
    // CopyFrom, Set and Assign all refuse a list with logic_error, and neither list is changed.
    EXPECT_THROW(b.ids.Attribute().CopyFrom(a.ids.Attribute()), std::logic_error);
    EXPECT_THROW(b.ids.Set(a.ids.Get()), std::logic_error);
    try {
        b.ids.Assign(std::make_shared<AttrInternal<List<String>>>(a.ids.Attribute()));
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Not implemented Copy for List<T>");
    }
    EXPECT_EQ(a.ids.Get().Elements().size(), 1u);
    EXPECT_TRUE(b.ids.Get().Elements().empty());

    a.localIds.Get().Entry("k").Value().path.Set(String("p"));
    // b's "old" entry does not survive: after the copy b holds only a's single entry "k".
    b.localIds.Get().Entry("old");
    b.localIds.Attribute().CopyFrom(a.localIds.Attribute());
    ASSERT_EQ(b.localIds.Get().Entries().size(), 1u);
    // Each map keeps its own entries: a change through one is not seen through the other.
    a.localIds.Get().Entry("k").Value().path.Set(String("changed"));
    EXPECT_EQ(b.localIds.Get().Entries().at("k").Value().path.Get().Text(), "p");
}

}  // namespace
