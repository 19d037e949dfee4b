// The attribute values of a line or polyline element: a record that is empty until a
// value is set, stored with the element, cleared when the element's attribute kind
// changes, and the kind copied with the object but never stored.

#include <gtest/gtest.h>

#include "graphics/elements/data/graphic_element_attributes.h"
#include "graphics/elements/element_fixtures.h"
#include "graphics/elements/graphic_elementar.h"
#include "framework/persistent/vardok_files.h"
#include "model/tables/record.h"
#include "support/message_suite.h"

namespace {

// An element kind with attributes (child 2) of the attribute kind Kind.
class TAttributedElement : public TVClass_GraphicElementar {
  VARDOK_CLASS(TAttributedElement, TVClass_GraphicElementar)

 public:
  // The child numbers have to agree with Attributes() below and with the child table of the class
  // registration, where 2 is the attribute record.
  void InitProperties() override {
    inherited::InitProperties();
    InitVardokClass<TVClass_GraphicBasic>(1);
    InitVardokClass<TVClass_GraphicElementAttributes>(2);
  }
  IVardokElementAttributes* Attributes() const override { return GetObjectAs<TVClass_GraphicElementAttributes>(2); }
  // Reports a kind that the test can change at will, so one element can play both before and after
  // a change of kind.
  qint32 ATTRIBUTES_GetType() const override { return Kind; }
  qint32 Kind = 2;
};
VARDOK_IMPLEMENT_CLASS(TAttributedElement, TVClass_GraphicElementar, 0,
                       {1, "Basic", "TVClass_GraphicBasic"},
                       {2, "Attributes", "TVClass_GraphicElementAttributes"})

class GraphicElementAttributes : public MessageSuite {};

// The values go through both storing and copying, while the attribute kind survives only the copy.
// After loading it is back at 0.
TEST_F(GraphicElementAttributes, TheRecordIsEmptyUntilAValueIsSetAndKeepsItsValuesStored) {
  auto a = TVClass_GraphicElementAttributes::CreateRoot();
  EXPECT_EQ(a->GetUserClassName(), "Attribute");
  EXPECT_EQ(a->GetImageIndex(), 71);
  EXPECT_TRUE(a->IsEmpty());
  a->GetAttributeRecord()->SetValue(3, QStringLiteral("culvert"));
  EXPECT_FALSE(a->IsEmpty());
  // A kind other than 0 is needed here, or its loss on loading would not show.
  a->SetAttributeType(1);
  auto loaded = Reloaded(*a);
  EXPECT_FALSE(loaded->IsEmpty());
  EXPECT_EQ(loaded->GetAttributeRecord()->GetValue(3), "culvert");
  EXPECT_EQ(loaded->AttributeType(), 0) << "the kind is run-time only";
  auto copy = a->CreateCopy();
  EXPECT_EQ(dynamic_cast<TVClass_GraphicElementAttributes*>(copy.get())->AttributeType(), 1) << "copied with it";
  a->ClearAttributeRecord();
  EXPECT_TRUE(a->IsEmpty());
  EXPECT_TRUE(Reloaded(*a)->IsEmpty());

  TTV_ClipboardInfo info;
  // Preset to a value other than 0, so that the check shows the call resetting it.
  info.ClassChangeMsg = 5;
  a->GetClipboardInfo(TVClass_GraphicElementAttributes::StaticClass(), info);
  EXPECT_EQ(info.ClassChangeMsg, 0);
  EXPECT_TRUE(info.ClipboardInfo.IsEmpty()) << "no clipboard operations";
}

// ATTRIBUTES_CheckType compares the kind noted in the record with the one the element reports. If
// they match the values stay. If they differ the record is cleared and takes on the new kind, so a
// second check finds them equal.
TEST_F(GraphicElementAttributes, ARecordMadeForAnotherKindIsClearedWhenTheElementChecksIt) {
  auto e = TAttributedElement::CreateRoot();
  auto* a = dynamic_cast<TVClass_GraphicElementAttributes*>(e->Attributes());
  a->GetAttributeRecord()->SetValue(0, QStringLiteral("x"));
  // Noted as kind 2 to match the element's initial Kind, which makes the first check the case
  // without a change.
  a->SetAttributeType(2);
  e->ATTRIBUTES_CheckType();
  EXPECT_FALSE(a->IsEmpty()) << "the same kind keeps its values";
  e->Kind = 1;
  e->ATTRIBUTES_CheckType();
  EXPECT_TRUE(a->IsEmpty());
  EXPECT_EQ(a->AttributeType(), 1);
  a->GetAttributeRecord()->SetValue(0, QStringLiteral("y"));
  // Clears the values although the kinds agree at this point.
  e->ATTRIBUTES_Clear();
  EXPECT_TRUE(a->IsEmpty());
}

}  // namespace
