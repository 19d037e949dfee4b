#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <functional>

#include "core/number_text.h"
#include "core/vardok_error.h"
#include "exchange/publication/publication_method.h"
#include "graphics/document/quick_view_config_tree.h"
#include "framework/persistent/class_id_table.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"

namespace {

// Whether the object's class (or an ancestor) names the item: class JSON writes only
// named items, so a property a class leaves unnamed on purpose is not in that form.
bool HasAttribute(const TV_Vardok& o, quint8 ident) {
  for (const TV_VardokClassInfo* c = o.ClassType(); c; c = c->Parent)
    for (const TVardokAttribute& a : c->Attributes)
      if (a.FStreamIdent == ident) return true;
  return false;
}

// Gives every property of the tree a value of its own (streams stay empty: class XML
// carries no stream data), so a form that drops or mixes up an item shows. With
// namedOnly, properties without a name keep their defaults.
void FillTree(TV_Vardok& o, int& counter, bool namedOnly, int depth = 0) {
  // Collections get two items of their own (a few levels deep: item classes may hold
  // collections of their own kind).
  if (depth < 3) {
    if (const TV_PropertyClass pc = o.CollectionPropertyClass()) {
      o.AddPropertyCollectionItem(pc);
      o.AddPropertyCollectionItem(pc);
    } else if (const TV_VardokClass cc = o.CollectionClassType()) {
      o.AddClassToCollection(cc);
      o.AddClassToCollection(cc);
    }
  }
  for (const auto& item : o.Items()) {
    if (item->IsVardok()) {
      FillTree(*static_cast<TV_Vardok*>(item.get()), counter, namedOnly, depth + 1);
      continue;
    }
    if (!item->IsProperty()) continue;
    if (namedOnly && !HasAttribute(o, item->Ident())) continue;
    const int n = ++counter % 100 + 2;
    TV_Property* p = static_cast<TV_Property*>(item.get());
    const TV_PropertyClass cls = p->ClassType();
    if (cls == TV_PropertyString::StaticClass())
      static_cast<TV_PropertyString*>(p)->SetValue(QStringLiteral("text %1").arg(n));
    else if (cls == TV_PropertyMemo::StaticClass())
      static_cast<TV_PropertyMemo*>(p)->SetValue(QStringLiteral("memo %1").arg(n));
    else if (cls == TV_PropertyByte::StaticClass())
      static_cast<TV_PropertyByte*>(p)->SetValue(1);
    else if (cls == TV_PropertyInt16::StaticClass())
      static_cast<TV_PropertyInt16*>(p)->SetValue(static_cast<qint16>(-n));
    else if (cls == TV_PropertyInt32::StaticClass())
      static_cast<TV_PropertyInt32*>(p)->SetValue(n);
    else if (cls == TV_PropertyWord16::StaticClass())
      static_cast<TV_PropertyWord16*>(p)->SetValue(static_cast<quint16>(n));
    else if (cls == TV_PropertyWord32::StaticClass())
      static_cast<TV_PropertyWord32*>(p)->SetValue(static_cast<quint32>(n));
    else if (cls == TV_PropertyUInt64::StaticClass())
      static_cast<TV_PropertyUInt64*>(p)->SetValue(static_cast<quint64>(n));
    else if (cls == TV_PropertyReal::StaticClass())
      static_cast<TV_PropertyReal*>(p)->SetValue(n + 0.25);
    else if (cls == TV_PropertyDateTime::StaticClass())
      static_cast<TV_PropertyDateTime*>(p)->SetValue(45322.5 + n);
    else if (cls == TV_PropertyTime::StaticClass())
      static_cast<TV_PropertyTime*>(p)->SetValue(0.25);
  }
}

// Every real of the tree as class XML carries it: 12 significant digits. A class that
// converts a value while it loads (older unit factors) may hold more.
void RoundRealsAsClassXML(TV_Vardok& o) {
  for (const auto& item : o.Items()) {
    if (item->IsVardok()) {
      RoundRealsAsClassXML(*static_cast<TV_Vardok*>(item.get()));
    } else if (item->IsProperty() && static_cast<TV_Property*>(item.get())->ClassType() == TV_PropertyReal::StaticClass()) {
      auto* real = static_cast<TV_PropertyReal*>(item.get());
      real->SetValue(StrParseFloat(StrFormatFloatShort(real->Value())));
    }
  }
}

QByteArray TreeBytes(TV_Vardok& o) {
  TVardokStream s;
  o.SaveVardokClassToStream(s);
  return s.Data();
}

struct TStoredForm {
  const char* name;
  // The form holds only the items a class names.
  bool namedOnly;
  // Writes the object and reads what was written into the fresh one.
  std::function<void(TV_Vardok& from, TV_Vardok& into)> roundTrip;
};

const TStoredForm kForms[] = {
    {"binary", false,
     [](TV_Vardok& from, TV_Vardok& into) {
       TVardokStream s;
       from.SaveVardokClassToStream(s);
       s.SetPosition(0);
       into.LoadVardokClassFromStream(s);
     }},
    {"class XML", false,
     [](TV_Vardok& from, TV_Vardok& into) {
       into.LoadFromClassXMLString(from.SaveToClassXMLString());
     }},
    {"class JSON", true,
     [](TV_Vardok& from, TV_Vardok& into) {
       into.LoadFromClassJSONString(from.SaveToClassJSONString());
     }},
};

class EveryClass : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    for (int table = 1; table <= 3; ++table) RegisterVardokClassTable(table);
    LoadMessageTables();
    RegisterVardokClassTable(4);
  }
};

}  // namespace

// Every registered class with a factory, blank and with every property set, reads back
// from each stored form as the same tree.
TEST_F(EveryClass, ReadsBackFromEveryStoredForm) {
  int classes = 0;
  for (const TVardokClassIdRow& row : VardokClassIdTable()) {
    const TV_VardokClass cls = GetVardokClass(row.id);
    if (!cls) continue;
    // The quick-settings tree holds a category without persistent id (its data-sequence
    // node): it is made by its declaration and shown, never stored.
    if (QLatin1String(row.name) == QLatin1String("TVClass_QVConfigTree")) continue;
    ++classes;
    for (const bool filled : {false, true}) {
      for (const TStoredForm& form : kForms) {
        const std::string where = std::string(row.name) + " (" + std::to_string(row.id) + "), " +
                                  form.name + (filled ? ", filled" : ", blank");
        try {
          // A class may add to what it loads (built-in entries, items derived from
          // values): what it holds after one load is the tree every form must give back.
          std::unique_ptr<TV_Vardok> made = CreateVardokClassByID(row.id);
          int counter = 0;
          if (filled) FillTree(*made, counter, form.namedOnly);
          std::unique_ptr<TV_Vardok> original = CreateVardokClassByID(row.id);
          kForms[0].roundTrip(*made, *original);
          std::unique_ptr<TV_Vardok> back = CreateVardokClassByID(row.id);
          form.roundTrip(*original, *back);
          if (std::string(form.name) == "class XML") RoundRealsAsClassXML(*original);
          const QByteArray want = TreeBytes(*original);
          EXPECT_EQ(TreeBytes(*back).toHex().toStdString(), want.toHex().toStdString())
              << where << ": the tree read back differs";
        } catch (const std::exception& e) {
          ADD_FAILURE() << where << ": " << e.what();
        }
      }
    }
  }
  EXPECT_GT(classes, 1) << "no class with a factory is linked";
}

// Every element class the quick settings' categories declare by id is a class of this
// program: a declared id without one would leave its element out without a word.
TEST_F(EveryClass, EveryDeclaredQuickViewElementClassIsThere) {
  QVC_UndeclaredElementClasses().clear();
  auto tree = TVClass_QVConfigTree::CreateRoot();
  QStringList undeclared;
  for (const quint16 id : QVC_UndeclaredElementClasses()) undeclared << QString::number(id);
  EXPECT_TRUE(undeclared.isEmpty()) << "quick-view element classes without a class: "
                                    << undeclared.join(u", ").toStdString();
}

// Every built-in publication method has its class, but "Transfer data", which the
// README names as not offered.
TEST_F(EveryClass, EveryBuiltInPublicationMethodHasItsClass) {
  for (const qint32 id : PublicationBuiltInMethodClassIDs()) {
    const TV_VardokClass cls = GetVardokClass(quint16(id));
    if (id == 1272) {
      EXPECT_EQ(cls, nullptr) << "Transfer data is built: offer it and take its README line out";
      continue;
    }
    ASSERT_NE(cls, nullptr) << id;
    EXPECT_TRUE(cls->InheritsFrom(TVClass_PublicationMethod::StaticClass())) << id;
  }
}
