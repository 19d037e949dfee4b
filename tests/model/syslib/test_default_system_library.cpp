// The default system library: what a fresh installation gets, read back by the
// definitions holder and checked against the stream format by a reader of its own;
// the selectable unit systems over the library's definitions.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <iterator>

#include "framework/classes/localize_strings.h"
#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/messages.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "model/links/object_type_vars.h"
#include "framework/persistent/vardok_stream.h"
#include "model/dictionaries/dictionary.h"
#include "model/dictionaries/unit_systems.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/node_tree.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/input_mask_registration.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/object_type_definitions_holder.h"
#include "model/objecttypes/structure_access.h"
#include "model/objecttypes/unit_system_views.h"
#include "model/syslib/default_system_library.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/parameter_views.h"
#include "model/tables/table_structure.h"
#include "../objecttypes/objecttypes_fixture.h"

namespace {

namespace ots = objecttype_structures;

// An independent reader of the binary object stream: header (word, identifier with
// its 16-bit length, major, minor) and one node tree (tag 1, ident, class id, item
// count, items; properties by their tags). Answers an empty text when the bytes are
// well formed and use every byte, else what is wrong.
class TStreamCheck {
 public:
  // A checker is good for one pass: FPos starts at 0, only moves on and is never reset, so each
  // file gets its own checker.
  explicit TStreamCheck(QByteArray ABytes) : FBytes(std::move(ABytes)) {}

  // AIdentifier is set as soon as it has been read, so it is filled even when the node tree turns
  // out to be bad. When the header is too short it keeps its old value.
  QString Check(QString& AIdentifier) {
    if (!Need(4)) return QStringLiteral("short header");
    U16();
    const quint16 len = U16();
    // The two version bytes are checked together with the identifier. The sum is made in int, so a
    // length of 65535 does not wrap.
    if (!Need(len + 2)) return QStringLiteral("short identifier");
    AIdentifier = QString::fromLatin1(FBytes.mid(FPos, len));
    FPos += len + 2;
    if (!Node(0)) return FError;
    // Without this check a file with extra data after a complete tree would pass as well formed.
    if (FPos != FBytes.size()) return QStringLiteral("%1 bytes after the root node").arg(FBytes.size() - FPos);
    return QString();
  }

 private:
  // The sum is 64 bits wide, so a length near the 32-bit limit cannot wrap round and seem to fit.
  bool Need(qint64 n) { return FPos + n <= FBytes.size(); }
  // U8, U16 and I32 check nothing themselves. The caller must have asked Need for the bytes, or
  // they read beyond the end.
  quint8 U8() { return quint8(FBytes[FPos++]); }
  quint16 U16() {
    const quint16 v = qFromLittleEndian<quint16>(FBytes.constData() + FPos);
    FPos += 2;
    return v;
  }
  qint32 I32() {
    const qint32 v = qFromLittleEndian<qint32>(FBytes.constData() + FPos);
    FPos += 4;
    return v;
  }
  // Answers false so that a reader can report and leave in one statement. The position is where
  // reading stopped, which can be behind the start of the faulty item.
  bool Fail(const QString& AWhat) {
    FError = AWhat + QStringLiteral(" at byte %1").arg(FPos);
    return false;
  }
  // The test for negative values comes first: Need would accept a negative length, and FPos would
  // then move backwards.
  bool Skip(qint64 n) {
    if (n < 0 || !Need(n)) return Fail(QStringLiteral("a value beyond the end"));
    FPos += n;
    return true;
  }
  // The length counts bytes, not characters, and zero is allowed: such a value takes just its four
  // length bytes.
  bool Sized() {
    if (!Need(4)) return Fail(QStringLiteral("a missing length"));
    return Skip(I32());
  }
  bool Node(int ADepth) {
    // The root has depth 0, so 65 nested levels are accepted. The limit keeps damaged bytes from
    // driving the recursion until the stack is used up.
    if (ADepth > 64) return Fail(QStringLiteral("too deep"));
    // Tag, ident, two bytes of class id and four of item count make the eight bytes, so the reads
    // up to the count need no further check.
    if (!Need(8)) return Fail(QStringLiteral("a short node"));
    if (U8() != 1) return Fail(QStringLiteral("a node without tag 1"));
    U8();
    if (U16() == 0) return Fail(QStringLiteral("a node without class id"));
    const qint32 count = I32();
    // A negative count would skip the loop below and let the node pass as an empty one.
    if (count < 0) return Fail(QStringLiteral("a negative count"));
    // The count itself is not compared with the size. One that is too large ends at a failed
    // bounds check, because every item uses up at least two bytes.
    for (qint32 i = 0; i < count; ++i) {
      if (!Need(2)) return Fail(QStringLiteral("a missing item"));
      // The tag is only looked at here, without moving on, because Node reads the tag of a child
      // itself.
      const quint8 tag = quint8(FBytes[FPos]);
      if (tag == 1) {
        // The message set deeper down is left as it is, so the text names the innermost place that
        // failed.
        if (!Node(ADepth + 1)) return false;
        continue;
      }
      // Steps over the tag and the ident. What follows is the value alone, whose size depends on
      // the tag.
      FPos += 2;
      bool ok = false;
      switch (tag) {
        case 2: case 10: case 11: ok = Sized(); break;  // text (UTF-16 bytes), stream, memo
        case 3: ok = Skip(1); break;
        case 4: case 6: ok = Skip(2); break;
        case 5: case 7: ok = Skip(4); break;
        case 8: case 9: case 12: case 14: ok = Skip(8); break;
        // The size of an unknown value cannot be known, so there is no way to find the next item
        // and reading has to stop.
        default: return Fail(QStringLiteral("an unknown tag %1").arg(tag));
      }
      if (!ok) return false;
    }
    return true;
  }

  QByteArray FBytes;
  qint64 FPos = 0;
  QString FError;
};

class DefaultSystemLibrary : public ObjectTypesTest {
 protected:
  void SetUp() override {
    ObjectTypesTest::SetUp();
    CreateVardokConfig(FDir.path());
    // Code that takes the folder from the configuration then meets the same files as the tests,
    // which pass Syslib() themselves.
    VardokConfig->ConfigSystem()->SetSyslibFolder(Syslib());
  }
  void TearDown() override {
    // The owners may refer to a library that was local to the test and is gone by now, so they are
    // cleared before anything else. TearDown also runs when an ASSERT has left the test early.
    SetUnitSystemViewOwners({});
    FreeVardokConfig();
    ObjectTypesTest::TearDown();
  }
  // The closing slash is needed, since file names are appended directly.
  QString Syslib() const { return FDir.path() + QStringLiteral("/SYSLIB/"); }
  QString Config() const { return FDir.path() + QStringLiteral("/CONFIG/"); }
};

TEST_F(DefaultSystemLibrary, AFreshFolderGetsEveryFileAndTheHolderReadsThemBack) {
  // The result lists the files written in this run with their full paths. It is the basis for the
  // check of each file and, in the second run below, for the proof that nothing was written.
  const QStringList written = WriteDefaultSystemLibrary(Syslib(), Config());
  QStringList names;
  for (const QString& f : written) names << QFileInfo(f).fileName();
  for (const char* expected : {"LTPDEF.SYS", "DICREG.SYS", "SOIL.GSD", "COLOR.GSD", "GWTYPE.GSD", "MSKREG.SYS",
                               "BOREGEN.GBM", "BORELAYM.GBM", "INVDEF.SYS", "VARDOKUNITSSYSTEMS.SYS",
                               "VARDOKUNITCONVERSION.SYS"})
    EXPECT_TRUE(names.contains(QLatin1String(expected))) << expected;

  // Every written file is a well-formed stream of its format.
  const QHash<QString, QString> identifiers = {
      {QStringLiteral("LTPDEF.SYS"), QStringLiteral("Vardok20-LTPDEF")},
      {QStringLiteral("DICREG.SYS"), QStringLiteral("Vardok20-DICREG")},
      {QStringLiteral("MSKREG.SYS"), QStringLiteral("Vardok20-MSKREG")},
      {QStringLiteral("BOREGEN.GBM"), QStringLiteral("Vardok20-MASK")},
      {QStringLiteral("INVDEF.SYS"), QStringLiteral("Vardok20-INVDEF")},
      {QStringLiteral("SOIL.GSD"), QStringLiteral("Vardok20-DICSTM")},
      {QStringLiteral("VARDOKUNITSSYSTEMS.SYS"), QStringLiteral("VARDOK-USERUNITSYSTEM")}};
  for (const QString& file : written) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    const QByteArray bytes = f.readAll();
    const QString name = QFileInfo(file).fileName();
    // Sign and symbol libraries are written empty: the header of their kind and nothing else.
    if (name.endsWith(QStringLiteral(".SGN")) || name.endsWith(QStringLiteral(".SYM"))) {
      // Such a file has no root node, so TStreamCheck would report "a short node". Only the header
      // is compared here, with the kind that the file's ending calls for.
      TVardokStream s(bytes);
      EXPECT_TRUE(s.HasCorrectHeader(name.endsWith(QStringLiteral(".SGN")) ? STMIdf_SGNLIB : STMIdf_SYMLIB)) << name.toStdString();
      continue;
    }
    QString identifier;
    const QString problem = TStreamCheck(bytes).Check(identifier);
    EXPECT_TRUE(problem.isEmpty()) << file.toStdString() << ": " << problem.toStdString();
    // The form is checked for every file that gets here, the identifier only for the names in the
    // table above.
    if (identifiers.contains(name)) { EXPECT_EQ(identifier, identifiers.value(name)) << name.toStdString(); }
  }

  auto holder = TVClass_ObjectTypeDefinitionsHolder::CreateRoot();
  holder->LoadStructures(FDir.path() + QStringLiteral("/SYSLIB"));  // without delimiter
  TVClass_ObjectTypeDefinitions* defs = holder->ObjectTypeDefinitions();
  EXPECT_EQ(holder->GetObjectTypeDescriptor(), QStringLiteral("BORE"));
  // The number is the kind of table within the object type: 2 leads to the layers, 9 to the
  // samples. The later tests look tables up by the same numbers.
  EXPECT_EQ(defs->FindObjectTypeCoreStructureDescriptor(QStringLiteral("BORE"), 2), QStringLiteral("BORELAY"));
  EXPECT_EQ(defs->FindObjectTypeCoreStructureDescriptor(QStringLiteral("BORE"), 9), QStringLiteral("BORESMP"));
  EXPECT_EQ(defs->FindObjectTypeCoreStructureDescriptor(QStringLiteral("BORE"), 16), QStringLiteral("BOREGW"));
  EXPECT_EQ(defs->FindObjectTypeCoreStructureDescriptor(QStringLiteral("BORE"), 11), QStringLiteral("BORESNDD"));
  // The cast is not checked at run time and relies on BOREHEAD being a table. A null result stays
  // null, so the ASSERT still catches a missing one.
  auto* head = static_cast<TVClass_TableStructure*>(defs->FindDefinitionsCoreStructure(QStringLiteral("BOREHEAD")));
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->FieldDefs()->FieldDef(0)->Field_Name(), QStringLiteral("LOCID"));
  EXPECT_EQ(head->FieldDefs()->FieldDef(1)->Field_Name(), QStringLiteral("RECID"));
  // Looked up in lower case on purpose: the descriptor is found whatever its case.
  ASSERT_NE(holder->InputMaskRegistration()->FindMaskList(QStringLiteral("bore")), nullptr);
  EXPECT_TRUE(holder->InputMaskRegistration()->GetRegistrationItemByDescriptor(QStringLiteral("BOREGEN"))->IsPrimaryMask());
  EXPECT_NE(holder->MeasurementDescription()->DATATYPE_ROOT_FindDataType(QStringLiteral("FPA")), nullptr);
  EXPECT_NE(holder->MeasurementDescription()->DATATYPE_ROOT_FindDataType(QStringLiteral("ION")), nullptr);
  EXPECT_TRUE(holder->DictionaryRegistration()->HasRegistrationItem(QStringLiteral("soil")));
  EXPECT_TRUE(holder->DictionaryRegistration()->HasRegistrationItem(QStringLiteral("COLOR")));

  // The masks of the library bind to its structures.
  auto registration = TVClass_InputMaskRegistration::CreateRoot();
  registration->LoadVardokClassFromFile(Syslib() + QStringLiteral("MSKREG.SYS"), true);
  TVClass_Mask* general = registration->PrepareSpecificMask(QStringLiteral("BORE"), gmaskt_GeneralData, QString(), rmo_Primary);
  ASSERT_NE(general, nullptr);
  // The page learns its edit fields by being bound to the table, so this has to come before the
  // question for "finDepth".
  general->MaskPages()->Page(0)->CreateEditInfo(head);
  EXPECT_TRUE(general->MaskPages()->Page(0)->HasEditField(QStringLiteral("finDepth")));

  // A second run writes nothing and keeps a file that was changed in between.
  QFile ltp(Syslib() + QStringLiteral("LTPDEF.SYS"));
  ASSERT_TRUE(ltp.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // Three bytes that are no valid stream: the writer must go by the file's existence and not by
  // its content, or it would replace them.
  ltp.write("own");
  ltp.close();
  EXPECT_TRUE(WriteDefaultSystemLibrary(Syslib(), Config()).isEmpty());
  ASSERT_TRUE(ltp.open(QIODevice::ReadOnly));
  EXPECT_EQ(ltp.readAll(), QByteArray("own"));
}

TEST_F(DefaultSystemLibrary, SavingKeepsTheRunTimeVariablesInMemoryOnly) {
  WriteDefaultSystemLibrary(Syslib());
  auto holder = TVClass_ObjectTypeDefinitionsHolder::CreateRoot();
  holder->LoadStructures(Syslib());
  TVClass_ObjectTypeVars* vars = holder->ObjectTypeDefinitions()->FindObjectTypeVars(QStringLiteral("BORE"));
  ASSERT_NE(vars, nullptr);
  const qint32 inMemory = vars->Count();
  // With no variables at all the comparisons below would hold as 0 equals 0 and prove nothing.
  ASSERT_GT(inMemory, 0);

  const QString out = FDir.path() + QStringLiteral("/OUT");
  ASSERT_TRUE(QDir().mkpath(out));
  holder->SaveStructures(out);
  // Saving must leave the definitions in use as they were. If it took variables out for the file
  // and did not put them back, the count would differ here.
  EXPECT_EQ(holder->ObjectTypeDefinitions()->FindObjectTypeVars(QStringLiteral("BORE"))->Count(), inMemory);
  auto stored = TVClass_ObjectTypeDefinitions::CreateRoot();
  stored->LoadVardokClassFromFile(out + QStringLiteral("/LTPDEF.SYS"), true);
  for (const char* f : {"LTPDEF.SYS", "MSKREG.SYS", "DICREG.SYS", "INVDEF.SYS"})
    EXPECT_TRUE(QFileInfo::exists(out + u'/' + QLatin1String(f))) << f;
  auto back = TVClass_ObjectTypeDefinitionsHolder::CreateRoot();
  back->LoadStructures(out);
  // A second holder that loads the saved folder arrives at the same number of variables.
  EXPECT_EQ(back->ObjectTypeDefinitions()->FindObjectTypeVars(QStringLiteral("BORE"))->Count(), inMemory);

  holder->ObjectTypeDefinitions()->FindObjectType(QStringLiteral("BORE"))->SystemDataTypes()->AddString(
      QStringLiteral("G78"));
  // Added as "G78" and removed as "g78", so the removal ignores case. The count of 0 also shows
  // that the type has no other system data type.
  holder->RemoveSysDTFromObjectTypes(QStringLiteral("g78"));
  EXPECT_EQ(holder->ObjectTypeDefinitions()->FindObjectType(QStringLiteral("BORE"))->SystemDataTypes()->StringCount(), 0);

  // Critical object types: no version is lower than 1.0.0.
  SetGlobalObjectTypeDefinitions(back->ObjectTypeDefinitions());
  auto updates = TVClass_ObjectTypeUpdates::CreateRoot();
  // False with an empty list can also follow from a check that failed, so HasError is asked as
  // well.
  EXPECT_FALSE(updates->CheckCriticalObjectTypes());
  EXPECT_EQ(updates->Count(), 0);
  EXPECT_FALSE(updates->HasError());
  // The definitions belong to a holder that ends with this test, so the global must not go on
  // pointing to them.
  SetGlobalObjectTypeDefinitions(nullptr);
}

TEST_F(DefaultSystemLibrary, AnInvestigationTypeOfMoreThanThreeCharactersIsRefusedWhereItIsDefined) {
  WriteDefaultSystemLibrary(Syslib());
  auto holder = TVClass_ObjectTypeDefinitionsHolder::CreateRoot();
  holder->LoadStructures(Syslib());
  TVClass_ObjectTypeDefinitions* defs = holder->ObjectTypeDefinitions();
  // Every table of the library that makes INVIDs has a type that fits their three characters.
  TV_Vardok* samples = nullptr;
  for (qint32 i = 0; i < defs->CoreStructureCount(); ++i) {
    TV_Vardok* s = defs->CoreStructureAt(i);
    const qint32 kind = ots::Kind(s);
    // Kind 1 counts only with the main table option, the other kinds without a condition. When a
    // kind that makes INVIDs is added, it has to be added here too.
    if ((kind == 1 && ots::HasOption(s, ots::optIsMainTab)) || kind == 6 || kind == 8 || kind == 9 || kind == 29 ||
        kind == 31) {
      EXPECT_LE(ots::InvestigationType(s).size(), 3) << ots::Descriptor(s).toStdString(); }
    // The first sample table is kept and given a bad type in the steps below.
    if (kind == 9 && !samples) samples = s;
  }
  ASSERT_NE(samples, nullptr);
  const QString descriptor = ots::Descriptor(samples);
  // Runs one step that has to throw EVardokError. A step that returns normally is recorded as a
  // failure and the test goes on.
  auto expectRefused = [&](const std::function<void()>& AStep) {
    try {
      AStep();
      ADD_FAILURE() << "a four-character investigation type was taken";
    } catch (const EVardokError& e) {
      // The detail may stand in the message or in the list of errors, so both are joined. It must
      // name the type and the table, or the user could not find the definition to correct.
      const QString text = e.Message() + u'\n' + e.Errors().join(u'\n');
      EXPECT_TRUE(text.contains(QStringLiteral("\"WCHX\"")) && text.contains(descriptor)) << text.toStdString();
    }
  };

  // Saving definitions with such a type is refused, and nothing is written.
  ots::SetInvestigationType(samples, QStringLiteral("WCHX"));
  const QString out = FDir.path() + QStringLiteral("/OUT/");
  ASSERT_TRUE(QDir().mkpath(out));
  expectRefused([&] { holder->SaveStructures(out); });
  // The check comes before the first write, so a refused save leaves no file behind.
  EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("LTPDEF.SYS")));

  // A definitions file that holds one anyway is refused when it is loaded.
  defs->SaveUpdates(out);
  ASSERT_TRUE(QFileInfo::exists(out + QStringLiteral("LTPDEF.SYS")));
  auto back = TVClass_ObjectTypeDefinitionsHolder::CreateRoot();
  expectRefused([&] { back->LoadStructures(out); });

  // Three characters, and fewer (filled with "?"), stay allowed.
  ots::SetInvestigationType(samples, QStringLiteral("WC"));
  EXPECT_NO_THROW(defs->CheckObjectTypeStructures());
  EXPECT_EQ(ots::InvestigationType(samples), QStringLiteral("WC?"));
}

// What a borehole made through the data API needs: an investigation type for its INVIDs, the
// registry's names in its general data, a coded field the dictionary check can try, and a
// register that can hold data sequences.
TEST_F(DefaultSystemLibrary, TheBoreholeHasWhatItsDataRoadNeeds) {
  WriteDefaultSystemLibrary(Syslib());
  auto holder = TVClass_ObjectTypeDefinitionsHolder::CreateRoot();
  holder->LoadStructures(Syslib());
  TVClass_ObjectTypeDefinitions* defs = holder->ObjectTypeDefinitions();
  auto* head = static_cast<TVClass_TableStructure*>(defs->FindObjectTypeCoreStructure(QStringLiteral("BORE"), 1));
  ASSERT_NE(head, nullptr);
  // Exactly three characters, so the type fills its place in an INVID without padding.
  EXPECT_EQ(ots::InvestigationType(head), QStringLiteral("BOR"));
  for (const char* name : {"SHORTNAME", "LONGNAME", "XCOORD", "YCOORD", "ZCOORDB"})
    EXPECT_NE(head->FieldDefs()->FindFieldDef(QLatin1String(name)), nullptr) << name;
  const TVClass_FieldDef* method = head->FieldDefs()->FindFieldDef(QStringLiteral("DRILLMTH"));
  ASSERT_NE(method, nullptr);
  // Three things have to agree for a coded field: the dictionary named in the field, its entry in
  // the registration and the .GSD file in the folder. The checks take them in this order.
  EXPECT_EQ(method->Field_Dic(), QStringLiteral("DRILLMTH"));
  EXPECT_TRUE(holder->DictionaryRegistration()->HasRegistrationItem(QStringLiteral("DRILLMTH")));
  EXPECT_TRUE(QFileInfo::exists(Syslib() + QStringLiteral("DRILLMTH.GSD")));
  auto* registry = static_cast<TVClass_TableStructure*>(defs->FindObjectTypeCoreStructure(QStringLiteral("BORE"), 10));
  ASSERT_NE(registry, nullptr);
  const TVClass_FieldDef* data = registry->FieldDefs()->FindFieldDef(QStringLiteral("SNDDATA"));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->Field_Type(), QStringLiteral("B"));
}

// A borehole's coordinates come with their system: the general data hold it and a new
// borehole takes the installation's when its data name none.
TEST_F(DefaultSystemLibrary, TheBoreholesCoordinatesCarryTheInstallationsSystemByDefault) {
  WriteDefaultSystemLibrary(Syslib());
  auto holder = TVClass_ObjectTypeDefinitionsHolder::CreateRoot();
  holder->LoadStructures(Syslib());
  auto* head = static_cast<TVClass_TableStructure*>(
      holder->ObjectTypeDefinitions()->FindObjectTypeCoreStructure(QStringLiteral("BORE"), 1));
  ASSERT_NE(head, nullptr);
  const TVClass_FieldDef* epsg = head->FieldDefs()->FindFieldDef(QStringLiteral("EPSG"));
  ASSERT_NE(epsg, nullptr);
  EXPECT_EQ(epsg->Field_Type(), QStringLiteral("N"));
  // The default is held as text, hence the conversion of the number.
  EXPECT_EQ(epsg->Field_Def(), QString::number(DefaultCoordinateSystemEPSG));
  // The check above compares the field with the same constant and would pass for any value. This
  // one pins the value itself, because a change would alter what new boreholes get.
  EXPECT_EQ(DefaultCoordinateSystemEPSG, 25832);
  // The field is what a map needs besides the coordinates.
  EXPECT_TRUE(head->IsGeometryPanelViable());
}

// The ground-water table is one the ground-water readers know: dated levels whose kind
// is a code of a dictionary that gives each kind its mark.
TEST_F(DefaultSystemLibrary, TheGroundWaterTableIsOneOfDatedLevelsOfCodedKinds) {
  WriteDefaultSystemLibrary(Syslib());
  auto holder = TVClass_ObjectTypeDefinitionsHolder::CreateRoot();
  holder->LoadStructures(Syslib());
  TVClass_ObjectTypeDefinitions* defs = holder->ObjectTypeDefinitions();
  // One table exactly, so that the question for the single table in the next check has a clear
  // answer.
  EXPECT_EQ(defs->ObjectType_CountGWCalcTables(QStringLiteral("BORE")), 1);
  EXPECT_EQ(defs->ObjectType_GetGWSingleTableDesc(QStringLiteral("BORE")), QStringLiteral("BOREGW"));
  const TVClass_ObjectType* type = defs->FindObjectType(QStringLiteral("BORE"));
  ASSERT_NE(type, nullptr);
  // The calculation is found by the table's descriptor, here again in lower case.
  const TObjectTypeGWaterCalculation* c = type->FObjectTypeGWaterCalculations.FindCalculation(QStringLiteral("boregw"));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->CalculationType, GWaterCalculation_GWTYPE);
  auto* water = static_cast<TVClass_TableStructure*>(defs->FindDefinitionsCoreStructure(QStringLiteral("BOREGW")));
  ASSERT_NE(water, nullptr);
  EXPECT_EQ(water->FieldDefs()->FindFieldDef(QStringLiteral("WDTGW"))->Field_Type(), QStringLiteral("D"));
  EXPECT_EQ(water->FieldDefs()->FindFieldDef(QStringLiteral("WDSTGW"))->Field_Unit(), QStringLiteral("m"));
  EXPECT_EQ(water->FieldDefs()->FindFieldDef(QStringLiteral("GWTYPE"))->Field_Dic(), QStringLiteral("GWTYPE"));
  EXPECT_TRUE(holder->DictionaryRegistration()->HasRegistrationItem(QStringLiteral("GWTYPE")));

  auto kinds = TVClass_Dictionary::CreateRoot();
  kinds->LoadVardokClassFromFile(Syslib() + QStringLiteral("GWTYPE.GSD"), true);
  // Each code with the graphic type that marks its kind. The numbers are not consecutive (6
  // follows 4), so they cannot be derived from the position.
  const struct {
    const char* Code;
    quint16 Type;
  } expected[] = {{"GW", 1}, {"GWF", 2}, {"GWS", 3}, {"GWR", 4}, {"GWE", 6}};
  // Compares the count as well, since the loop below would not notice a code beyond these five.
  EXPECT_EQ(kinds->Codes()->Count(), qint32(std::size(expected)));
  for (const auto& e : expected) {
    const TVClass_DictionaryCodeDef* def = kinds->SEARCH_CodeDef(QLatin1String(e.Code), 0);
    ASSERT_NE(def, nullptr) << e.Code;
    // A definition may exist without a graphic, so this is checked before the type is read.
    ASSERT_NE(def->Graphic(), nullptr) << e.Code;
    EXPECT_EQ(def->Graphic()->GraphicType(), e.Type) << e.Code;
  }
}

// Every coded field the library's presentations draw (logs, wells, site plans, legends)
// names a dictionary of the library, whose codes carry the text, sign, shape or symbol
// drawn; the well's construction tables are those of their kinds.
TEST_F(DefaultSystemLibrary, TheCodesItsPresentationsDrawAreInItsDictionaries) {
  WriteDefaultSystemLibrary(Syslib());
  auto holder = TVClass_ObjectTypeDefinitionsHolder::CreateRoot();
  holder->LoadStructures(Syslib());
  TVClass_ObjectTypeDefinitions* defs = holder->ObjectTypeDefinitions();
  // The dictionary cannot be told from the field name: ELCODE means WELLPIPE in BORECAS but
  // WELLSPEC in BORESPE. That is why each row names kind, table, field and dictionary.
  const struct {
    qint32 Kind;
    const char* Structure;
    const char* Field;
    const char* Dictionary;
  } fields[] = {{1, "BOREHEAD", "DRILLMTH", "DRILLMTH"}, {2, "BORELAY", "SOIL", "SOIL"},
                {9, "BORESMP", "SMPKIND", "SMPKIND"},    {4, "BOREDIA", "BLCODE", "WELLBORE"},
                {5, "BOREBKF", "VFCODE", "WELLFILL"},    {6, "BORECAS", "ELCODE", "WELLPIPE"},
                {7, "BORESPE", "ELCODE", "WELLSPEC"}};
  for (const auto& f : fields) {
    // The table is checked by two roads: its kind within BORE must lead to the expected
    // descriptor, and that descriptor must then lead to the definition.
    EXPECT_EQ(defs->FindObjectTypeCoreStructureDescriptor(QStringLiteral("BORE"), f.Kind), QLatin1String(f.Structure))
        << f.Structure;
    auto* structure =
        static_cast<TVClass_TableStructure*>(defs->FindDefinitionsCoreStructure(QLatin1String(f.Structure)));
    ASSERT_NE(structure, nullptr) << f.Structure;
    const TVClass_FieldDef* field = structure->FieldDefs()->FindFieldDef(QLatin1String(f.Field));
    ASSERT_NE(field, nullptr) << f.Structure << "." << f.Field;
    EXPECT_EQ(field->Field_Dic(), QLatin1String(f.Dictionary)) << f.Structure << "." << f.Field;
    EXPECT_TRUE(holder->DictionaryRegistration()->HasRegistrationItem(QLatin1String(f.Dictionary))) << f.Dictionary;
  }
  // A drilled section needs its begin, end and width as well as its code to be drawn.
  for (const char* name : {"BLBEG", "BLEND", "BLWIDE"})
    EXPECT_NE(static_cast<TVClass_TableStructure*>(defs->FindDefinitionsCoreStructure(QStringLiteral("BOREDIA")))
                  ->FieldDefs()
                  ->FindFieldDef(QLatin1String(name)),
              nullptr)
        << name;
  // Casings need a wall thickness and a tour besides begin, end and width.
  for (const char* name : {"ELBEG", "ELEND", "ELWIDE", "ELTHICKN", "TOURID"})
    EXPECT_NE(static_cast<TVClass_TableStructure*>(defs->FindDefinitionsCoreStructure(QStringLiteral("BORECAS")))
                  ->FieldDefs()
                  ->FindFieldDef(QLatin1String(name)),
              nullptr)
        << name;

  // Shape: the well drawing's graphic type, for a sample kind its draw type (8: its symbol);
  // symbol: the site plan's or legend's mark; order: the draw order of a casing or special
  // element (0 would never be drawn).
  const struct {
    const char* Dictionary;
    const char* Code;
    const char* Text;
    quint16 Shape;
    quint16 Symbol;
    quint16 Sign;
    // Minus one means that the row has no draw order to check. Zero could not serve for this, as
    // it is a value with a meaning of its own.
    qint32 Order = -1;
  } codes[] = {{"SOIL", "F", "Rock", 0, 0, 9},
               {"SOIL", "S", "Sand", 0, 0, 2},
               {"SMPKIND", "B", "bulk disturbed sample", 8, 2, 0},
               {"SMPKIND", "U", "undisturbed sample", 8, 3, 0},
               {"DRILLMTH", "RC", "rotary core drilling", 0, 1, 0},
               {"DRILLMTH", "DP", "direct push", 0, 4, 0},
               {"WELLFILL", "TO", "clay seal", 1, 0, 6},
               {"WELLFILL", "KI", "filter gravel", 1, 0, 1},
               {"WELLPIPE", "VR", "blank casing", 1, 0, 0, 2},
               {"WELLPIPE", "FR", "filter screen", 3, 0, 0, 3},
               {"WELLPIPE", "SU", "sump pipe", 1, 0, 0, 2},
               {"WELLSPEC", "PA", "packer", 5, 0, 0, 4},
               {"WELLSPEC", "ZR", "centraliser", 6, 0, 0, 4},
               {"WELLBORE", "RB", "roller bit", 0, 0, 0}};
  for (const auto& c : codes) {
    // The dictionary is read from its file for each row, so the test sees what was written to disk
    // and not what the library had in memory.
    auto dictionary = TVClass_Dictionary::CreateRoot();
    dictionary->LoadVardokClassFromFile(Syslib() + QLatin1String(c.Dictionary) + QStringLiteral(".GSD"), true);
    const TVClass_DictionaryCode* code = dictionary->Codes()->SEARCH_SearchCode(QLatin1String(c.Code), false);
    ASSERT_NE(code, nullptr) << c.Dictionary << " " << c.Code;
    EXPECT_EQ(code->DefaultLong(), QLatin1String(c.Text)) << c.Dictionary << " " << c.Code;
    // A row without shape, symbol and sign, such as the roller bit, has only its text to check and
    // needs no code definition.
    if (!c.Shape && !c.Symbol && !c.Sign) continue;
    const TVClass_DictionaryCodeDef* def = dictionary->SEARCH_CodeDef(QLatin1String(c.Code), 0);
    ASSERT_NE(def, nullptr) << c.Dictionary << " " << c.Code;
    // Zeros are compared too. For sand, with shape 0 and symbol 0, this shows that the dictionary
    // gives no mark beyond the sign.
    EXPECT_EQ(def->Graphic()->GraphicType(), c.Shape) << c.Dictionary << " " << c.Code;
    EXPECT_EQ(def->Graphic()->SymbolNumber(), c.Symbol) << c.Dictionary << " " << c.Code;
    // The sign is only looked at when the row names one, for example 9 for rock.
    if (c.Sign) {
      EXPECT_EQ(def->Sign()->GetPVWord16(2), c.Sign) << c.Dictionary << " " << c.Code;
    }
    // Blank casing has 2 and filter screen 3, packers and centralisers have 4. Rows that leave the
    // order out keep -1 and are passed over.
    if (c.Order >= 0) {
      EXPECT_EQ(def->Graphic()->GetPVByte(4), c.Order) << c.Dictionary << " " << c.Code;
    }
  }
}

TEST_F(DefaultSystemLibrary, ContributionsExtendTheLibrary) {
  // The function gets the library while it is being put together and adds a file with its own
  // writer. The writer is called with the file name to write to, so it needs to know nothing of
  // the folder.
  RegisterDefaultSystemLibraryContribution(QStringLiteral("test"), [](TDefaultSystemLibrary& L) {
    L.AddFile(QStringLiteral("EXTRA.TXT"), [](const QString& AFileName) {
      QFile f(AFileName);
      if (f.open(QIODevice::WriteOnly)) f.write("extra");
    });
  });
  const QStringList written = WriteDefaultSystemLibrary(Syslib());
  // The registration outlives the test. The same name is registered again with a function that
  // adds nothing, so that later runs in this process do not write EXTRA.TXT.
  RegisterDefaultSystemLibraryContribution(QStringLiteral("test"), [](TDefaultSystemLibrary&) {});
  EXPECT_TRUE(written.contains(Syslib() + QStringLiteral("EXTRA.TXT")));
}

TEST_F(DefaultSystemLibrary, UnitSystemsStartPredefinedAndStoreUserSystemsOnly) {
  CreateVardokUnitSystems(Syslib());  // no file yet
  TVClass_UnitSystems* systems = VardokUnitSystems->UnitSystems();
  TVardokStringList list;
  systems->GetAsList(list, false);
  // The order matters below, where the systems are addressed by index: 0 for the database units, 1
  // for Metric, and 3 for the first one a user adds.
  EXPECT_EQ(list.Lines(), (QStringList{QStringLiteral("Database units"), QStringLiteral("Metric"),
                                       QStringLiteral("US customary")}));
  // An empty GUID counts as predefined. GetUnitGUID also answers an empty text for an index
  // outside the list, here -1 and 3, the first one past the end.
  EXPECT_TRUE(systems->IsPredefinedUnitSystem(QString()));
  EXPECT_TRUE(systems->IsPredefinedUnitSystem(QString::fromUtf16(MetricUnitSystemGUID)));
  EXPECT_EQ(systems->GetUnitGUID(-1), QString());
  EXPECT_EQ(systems->GetUnitGUID(3), QString());
  EXPECT_EQ(systems->GetIndex(QStringLiteral("{none}")), -1);
  EXPECT_EQ(systems->DuplicateUnitSystem(0), nullptr) << "Database units cannot be duplicated";
  EXPECT_FALSE(systems->DeleteUnitSystem(1));

  // Views of Metric on a field of the library's definitions follow the copy.
  TDefaultSystemLibrary library = BuildDefaultSystemLibrary();
  auto* head = static_cast<TVClass_TableStructure*>(
      library.ObjectTypeDefinitions->FindDefinitionsCoreStructure(QStringLiteral("BOREHEAD")));
  TVClass_FieldDef* depth = head->FieldDefs()->FindFieldDef(QStringLiteral("FINDEPTH"));
  auto* view = depth->Field_ParameterViews()->AddClassToCollection<TVClass_ParameterView>();
  view->SetUnitSymbol(QStringLiteral("m"));
  // A view is tied to its unit system by GUID alone, so a copied system needs its new GUID entered
  // in the views as well.
  view->UnitSystems()->AddString(QString::fromUtf16(MetricUnitSystemGUID));
  // Duplicating and deleting reach the views through these owners. They must be set before the
  // copy is made, or the field would get no view for it.
  SetUnitSystemViewOwners({ObjectTypeUnitSystemViews(library.ObjectTypeDefinitions.get()),
                           MeasurementUnitSystemViews(library.MeasurementDescription.get())});

  TVClass_UnitSystem* copy = systems->DuplicateUnitSystem(1);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name()->GetString(gstr_english), QStringLiteral("Copy of Metric"));
  EXPECT_NE(copy->GUID(), QString::fromUtf16(MetricUnitSystemGUID));
  EXPECT_FALSE(copy->GUID().isEmpty());
  // The view that belonged to Metric now answers for the copy too, which is also what makes the
  // copy count as mapped.
  EXPECT_NE(depth->Field_ParameterViews()->GetByUnitSystemGUID(copy->GUID()), nullptr);
  EXPECT_TRUE(copy->IsMapped());
  TVardokStringList selectable;
  // With true, systems that no view uses are left out. Of the four, US customary drops out, as
  // only Metric and the copy have a view here.
  systems->GetAsList(selectable, true);
  EXPECT_EQ(selectable.Count(), 3) << "Database units, Metric (mapped) and the copy";

  const QString file = Syslib() + QString::fromUtf16(UnitSystemsFileName);
  // This test does not write the default library, so the folder is made here before the save.
  QDir().mkpath(Syslib());
  // The list in memory is the same one the file is written from. The copy must keep its place and
  // its object, since index 3 and the pointer are used again below.
  VardokUnitSystems->SaveUserSystems(file);
  EXPECT_EQ(systems->Count(), 4) << "the predefined systems are back";
  auto stored = TVClass_UnitSystemsHolder::CreateLocal();
  stored->LoadVardokClassFromFile(file, true);
  ASSERT_EQ(stored->UnitSystems()->Count(), 1) << "the file holds the user's systems only";
  EXPECT_EQ(stored->UnitSystems()->System(0)->GUID(), copy->GUID());

  // Export: only mapped user systems, into a new file; a description without views writes nothing.
  const QString exportFile = FDir.path() + QStringLiteral("/export.sys");
  // The measurement description holds no views of user systems, so the answer is false and no
  // empty file is left behind.
  EXPECT_FALSE(VardokUnitSystems->ExportUsedUnitSystems(MeasurementUnitSystemViews(library.MeasurementDescription.get()),
                                                         exportFile));
  EXPECT_FALSE(QFileInfo::exists(exportFile));
  // The view on FINDEPTH uses the copy, so there is now a system to export. The file is needed
  // again for the import at the end.
  EXPECT_TRUE(VardokUnitSystems->ExportUsedUnitSystems(ObjectTypeUnitSystemViews(library.ObjectTypeDefinitions.get()),
                                                        exportFile));

  // Deleting the copy removes its views; a new start reads the user system back.
  const QString copyGUID = copy->GUID();
  EXPECT_TRUE(systems->DeleteUnitSystem(3));
  // The deletion changes the list and the views in memory. Nothing is saved after it, so the file
  // still holds the system, and that is what the new start finds.
  EXPECT_EQ(depth->Field_ParameterViews()->GetByUnitSystemGUID(copyGUID), nullptr);
  FreeVardokUnitSystems();
  CreateVardokUnitSystems(Syslib());
  // Three predefined systems and the one from the file, which again comes after them at index 3.
  EXPECT_EQ(VardokUnitSystems->UnitSystems()->Count(), 4);
  EXPECT_EQ(VardokUnitSystems->UnitSystems()->GetIndex(copyGUID), 3);
  // The exported system has a GUID that the list already knows, so the count stays at four.
  VardokUnitSystems->ImportUnitSystems(exportFile, file);
  EXPECT_EQ(VardokUnitSystems->UnitSystems()->Count(), 4) << "a known system is not imported twice";
  FreeVardokUnitSystems();
}

}  // namespace

// A formula of a data type may refer to the other data types of its investigation
// types (top level) and to the object tables registering those investigation types
// (under the given node), each table with its fields as the object-type layer lists them.
TEST_F(DefaultSystemLibrary, FormulaParametersListDataTypesAndTheRegisteringTables) {
  WriteDefaultSystemLibrary(Syslib());
  auto holder = TVClass_ObjectTypeDefinitionsHolder::CreateRoot();
  holder->LoadStructures(Syslib());
  // The tables that register an investigation type are looked up in the global definitions, so
  // these must be set before the parameters are built.
  SetGlobalObjectTypeDefinitions(holder->ObjectTypeDefinitions());
  TVClass_MeasurementDescription* d = holder->MeasurementDescription();
  ASSERT_NE(d, nullptr);
  auto tree = TVClass_VardokTree::CreateRoot();
  // This node is itself at the top level of the tree, which matters for the count of top nodes
  // below.
  TVClass_VardokTreeNode* tables = tree->AddNameNode(nullptr, QStringLiteral("tables"), 0, nullptr);
  d->BuildFormulaParameters(d->DATATYPE_ROOT_FindDataType(QStringLiteral("FPA")), tree.get(), tables);
  // Reset before the checks, so that an ASSERT that ends the test early cannot leave the global
  // pointing to definitions that go with the holder.
  SetGlobalObjectTypeDefinitions(nullptr);

  QStringList top;
  for (TVClass_VardokTreeNode* n = tree->Items()->GetFirstNode(); n; n = n->GetNextSibling()) top << n->Text();
  // The "tables" node alone would give 1, so more than 1 means that at least one data type was
  // listed beside it.
  EXPECT_GT(top.size(), 1) << "the data types' parameters stand at the top level";
  // An ASSERT, since the walk over the fields below goes through the first child without asking
  // again whether there is one.
  ASSERT_TRUE(tables->HasChildren()) << "the sample table registers the investigation type";
  QStringList below;
  for (TVClass_VardokTreeNode* n = tables->GetFirstChild(); n; n = TVClass_VardokTreeNode::GetNextChild(n))
    below << n->Text();
  EXPECT_TRUE(below.join(u'|').contains(QStringLiteral("Samples"), Qt::CaseInsensitive)) << below.join(u'|').toStdString();
  // The table nodes and the fields beneath them are counted together: a single table without
  // fields would give 1.
  EXPECT_GT(tables->TotalChildCount(), 1) << "the table's fields are listed";
  // Fields are addressed with the table's descriptor in front.
  QStringList fields;
  // Goes one level deeper, to the fields of the first table listed. The check below therefore
  // relies on the sample table standing first.
  for (TVClass_VardokTreeNode* n = tables->GetFirstChild()->GetFirstChild(); n; n = TVClass_VardokTreeNode::GetNextChild(n))
    fields << n->Text();
  EXPECT_TRUE(fields.join(u'|').contains(QStringLiteral("[BORESMP.SMPKIND]"))) << fields.join(u'|').toStdString();
}
