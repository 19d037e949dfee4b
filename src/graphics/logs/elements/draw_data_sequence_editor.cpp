// The data-sequence element's answers to the property editor (its lists and
// parameter trees), to a multi-object frame and to the placement of the element.

#include "core/messages.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "data/queries/selectors.h"
#include "graphics/elements/graphic_basic.h"
#include "drawing/graphic_interfaces.h"
#include "graphics/elements/scale_params.h"
#include "graphics/logs/elements/data_seq_graphic.h"
#include "graphics/logs/elements/data_seq_series.h"
#include "graphics/logs/elements/draw_data_sequence.h"
#include "graphics/logs/value_axis.h"
#include "drawing/world_system.h"
#include "graphics/reports/legend_macros.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/collection_queries.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

constexpr qint32 kImageDataTypes = 122;
// The list's plain line: no image of its own.
constexpr qint32 kImageTreeLine = -1;
// Tree options of the query structures in these trees.
constexpr quint32 kQueryStructureOptions = 0x4800;
constexpr TLTO_BuildFieldListOptions kMeasurementParameterOptions = 0x4100;

// The corner angles of a placeholder, each leg 5 pixels.
constexpr qint32 kEdgeLegPixels = 5;

// Walks up from the edited object to the series that holds it. The cast is unchecked, so the class
// asked of GetParentClassSelf and the cast type must stay the same. Nothing edited gives null, and
// an edited object outside a series may too, so callers test the result.
TVClass_DataSeqSerie* EnclosingSerie(const TV_Vardok* AEdited) {
  return AEdited ? static_cast<TVClass_DataSeqSerie*>(AEdited->GetParentClassSelf(TVClass_DataSeqSerie::StaticClass()))
                 : nullptr;
}

// A missing table, structure or description gives an empty string, not an error, and the callers
// hand that on as the investigation type.
QString InvestigationType(const TVClass_VardokObject& AObject, qint32 ATableType) {
  const TVClass_Table* t = AObject.TABLES_FindTableByType(ATableType);
  const TVClass_TableStructure* s = t ? t->TableStructure() : nullptr;
  return s && s->Description() ? s->Description()->Tab_InvestigationType() : QString();
}

}  // namespace

// Picks the object whose tables or parameters the editor offers. The series' index counts from 1
// while SeriesObject counts from 0, and 0 is taken like 1: indexes 0 and 1 give object 0, index 3
// gives object 2. With no series, or with AAllObjectsFromFirst on a series that shows all objects,
// the index is ignored and object 0 answers.
TVClass_VardokObject* TVClass_DrawDataSequence::EditorObject(const TVClass_DataSeqSerie* ASerie,
                                                            bool AAllObjectsFromFirst) const {
  if (!ASerie) return SeriesObject(0);
  if (AAllObjectsFromFirst && ASerie->ShowAllMFrameObjects()) return SeriesObject(0);
  return SeriesObject(ASerie->MFrameObjIndex() == 0 ? 0 : ASerie->MFrameObjIndex() - 1);
}

QString TVClass_DrawDataSequence::TabList_GetInfoHint(qint32) { return GetMsgText(2715); }

// Fills the drop-down list by the class of the edited object. A selector gets the measurement data
// types, if its series' parameter comes from measurements, and then the object's tables. A
// sequence parameter gets one plain line followed by the query data sources, which need no object.
void TVClass_DrawDataSequence::TabList_AddListItems(TV_Vardok* PropVardok, qint32, QStringList& List) {
  if (!PropVardok) return;
  const TVClass_DataSeqSerie* serie = EnclosingSerie(PropVardok);
  // Here the series' own index counts even when it shows all objects, unlike in
  // BuildParameterTree, which passes true.
  TVClass_VardokObject* object = EditorObject(serie, false);
  if (dynamic_cast<TVClass_Selector*>(PropVardok)) {
    const TVClass_DataSeqParam* param = serie ? serie->ParamDef() : nullptr;
    if (param && param->ParamFromMeasurement()) {
      TabList_AddListItem(List, QLatin1Char('(') + GetMsgText(3325) + QLatin1Char(')'), kImageDataTypes);
      if (const TVClass_MeasurementDescription* description = DATA_GetMeasurementDescription()) {
        TVardokStringList types;
        description->GUI_BuildDataTypesList(QString(), types,
                                            TVClass_MeasurementDescription::datatlopt_ComplexDataTypes |
                                                TVClass_MeasurementDescription::datatlopt_AddImage);
        for (qint32 i = 0; i < types.Count(); ++i) List.append(types.Strings(i));
      }
    }
    if (object) {
      // The heading is added only to an empty list, so the tables follow the data types without a
      // second heading when the measurement part has already written one.
      if (List.isEmpty()) TabList_AddListItem(List, QLatin1Char('(') + GetMsgText(3343) + QLatin1Char(')'), kImageTreeLine);
      object->LAYERS_AddTableNamesLV(List, true);
    }
    return;
  }
  if (dynamic_cast<TVClass_DataSeqParam*>(PropVardok)) {
    TabList_AddListItem(List, GetMsgText(1326), kImageTreeLine);
    DATA_AddQueryDataSources(List);
  }
}

// Adds the complex measurement parameters for three table types, each group under its own prefix.
// Every prefix is four characters long, blanks included, because BuildParameterTree takes the
// first four characters of a stored name as prefix and reads the data type right after them. A
// prefix of another length would break that reading.
void TVClass_DrawDataSequence::AddMeasurementParameters(TVClass_VardokObject& AObject, TVClass_VardokTree* ATree) const {
  const TVClass_MeasurementDescription* description = DATA_GetMeasurementDescription();
  if (!description) return;
  description->GUI_COMPLEX_BuildParameters(ATree, nullptr, InvestigationType(AObject, 9), QStringLiteral("-}  "),
                                           kMeasurementParameterOptions);
  description->GUI_COMPLEX_BuildParameters(ATree, nullptr, InvestigationType(AObject, AObject.WELL_GetFILTabType()),
                                           QStringLiteral("-;  "), kMeasurementParameterOptions);
  description->GUI_COMPLEX_BuildParameters(ATree, nullptr, InvestigationType(AObject, 1), QStringLiteral("-:  "),
                                           kMeasurementParameterOptions);
}

// Adds nothing when there are no object type definitions. The sequence parameter calls it with a
// four-character prefix, the legend macro and the table with an empty one and other options.
void TVClass_DrawDataSequence::AddObjectTypeParameters(TVClass_VardokTree* ATree, quint32 AOptions,
                                                       const QString& APrefix) const {
  if (const TVClass_ObjectTypeDefinitions* defs = DATA_GetObjectTypeDefinitions())
    defs->BuildObjectTypeParameters(ATree, nullptr, INFO_GetLTPDesc(), QString(), -1, -1, AOptions, APrefix);
}

// Chooses the content of the tree by the class of the edited object. The first cast that succeeds
// decides, so the order of the branches matters wherever one class derives from another. The
// result is true on every path, also when the tree stays empty, so it cannot be used to tell
// whether something was added.
bool TVClass_DrawDataSequence::BuildParameterTree(TV_Vardok* PropVardok, qint32 PropID, TVClass_VardokTree* Tree,
                                                  QString& InfoHint) {
  InfoHint = GetMsgText(2715);
  if (!PropVardok || !Tree) return true;
  const TVClass_DataSeqSerie* serie = EnclosingSerie(PropVardok);
  // A series that shows all objects offers the parameters of the first one, since the tree can
  // describe one object only.
  TVClass_VardokObject* object = EditorObject(serie, true);
  if (!object) return true;
  const TVClass_DataSeqParam* serieParam = serie ? serie->ParamDef() : nullptr;
  // Whether a query supplies the values is decided once by the series' own parameter and then
  // governs the selector, parameter, legend and table branches alike.
  const bool fromQuery = serieParam && serieParam->ParamFromQuery();
  const QString unitSystem = INFO_UnitSystem();
  // Adds the structures of the query the given parameter names; a null parameter adds nothing, so
  // callers need no test.
  auto queryStructures = [&](const TVClass_DataSeqParam* AParam) {
    if (AParam) AddQueryTemplateStructures(AParam->QueryName(), Tree, kQueryStructureOptions);
  };
  if (auto* selector = dynamic_cast<TVClass_Selector*>(PropVardok)) {
    if (fromQuery) {
      queryStructures(serieParam);
    } else if (const TVClass_MeasurementDescription* description = DATA_GetMeasurementDescription()) {
      description->GUI_BuildSelectorParameters(Tree, nullptr, selector->SelectionObject());
    }
  } else if (dynamic_cast<TVClass_DataSeqCurveLegend*>(PropVardok)) {
    object->DATASEQ_BuildParameters(Tree, nullptr, 0, unitSystem);
  } else if (dynamic_cast<TVClass_AngleParam*>(PropVardok)) {
    const TVClass_MeasurementDescription* description = DATA_GetMeasurementDescription();
    // With a name of "-}  ABCx" the lookup asks for type "ABC" and builds its parameters under the
    // prefix "-}  ". An empty name or an unknown type leaves the tree empty.
    const QString name = serieParam ? serieParam->ParamName() : QString();
    // The name's characters 5 to 7 name the data type, its first four are the prefix.
    if (description && !name.isEmpty())
      if (const TVClass_MeasurementDataType* type = description->DATATYPE_COMPLEX_FindDataType(name.mid(4, 3)))
        type->BuildParameters(Tree, nullptr, name.left(4), kMeasurementParameterOptions);
  } else if (auto* param = dynamic_cast<TVClass_DataSeqParam*>(PropVardok)) {
    QString sampleType;
    if (fromQuery) {
      // The query name is taken from the edited parameter, not from the series' one, so the second
      // parameter of a link is looked up under its own query name.
      queryStructures(param);
    } else if (PropID == 10 || PropID == 13) {
      // These two properties get sample and measurement parameters only; the sequence, layer and
      // object type parameters of the general case are left out.
      object->DATASEQ_BuildSampleParameters(Tree, nullptr, sampleType);
      AddMeasurementParameters(*object, Tree);
    } else {
      // A parameter whose parent is a link is the second value of that link and asks for the
      // sequence parameters with another option bit than a first value does.
      const bool secondOfLink = dynamic_cast<TVClass_DataSeqLink*>(param->ParentVardok) != nullptr;
      object->DATASEQ_BuildParameters(Tree, nullptr, secondOfLink ? 0x20000 : 0x40000, unitSystem);
      object->DATASEQ_BuildSampleParameters(Tree, nullptr, sampleType);
      AddMeasurementParameters(*object, Tree);
      object->DATASEQ_BuildLayerParameters(Tree, nullptr);
      AddObjectTypeParameters(Tree, 0x800802, QStringLiteral("-+  "));
    }
  } else if (dynamic_cast<TVClass_LegendMacro*>(PropVardok)) {
    AddObjectTypeParameters(Tree, 0x806, QString());
    if (fromQuery)
      queryStructures(serieParam);
    else
      AddMesParam(Tree);
  } else if (auto* table = dynamic_cast<TVClass_DataSeqTable*>(PropVardok); table && table->OptionalMacroAllowed()) {
    AddObjectTypeParameters(Tree, 0x806, QString());
    if (fromQuery) {
      queryStructures(serieParam);
    } else {
      // The same three table types as in AddMeasurementParameters, in the same order. The option
      // value of the last differs from the other two by the bit 32 (416 - 384).
      BuildInvTypeParameters(Tree, 9, 416);
      BuildInvTypeParameters(Tree, object->WELL_GetFILTabType(), 416);
      BuildInvTypeParameters(Tree, 1, 384);
    }
  }
  return true;
}

// Collects the object indexes the series refer to. The first series that shows all objects adds 0
// and ends the search, but indexes added before it stay in the list: series on 2, on 3 and on all
// objects leave 2, 3 and 0. Outside a multi-object frame the list is not touched.
void TVClass_DrawDataSequence::MFrameGetUsedObjects(TV_Vardok* AObjects) {
  auto* ids = dynamic_cast<TVClass_IDList*>(AObjects);
  const TVClass_DataSeqSeries* series = Series();
  if (!ids || !series || !INFO_IsPartOfMFrame()) return;
  for (qint32 i = 0; i < series->Count(); ++i) {
    const TVClass_DataSeqSerie* s = series->Serie(i);
    if (!s) continue;
    if (s->ShowAllMFrameObjects()) {
      ids->AddNotExistingID(0);
      return;
    }
    ids->AddNotExistingID(s->MFrameObjIndex());
  }
}

TV_Vardok* TVClass_DrawDataSequence::TreeViewUI_DefaultClass() {
  return FindParentClassChild(TVClass_ScaleParams::StaticClass());
}

// ---- Placeholders ---------------------------------------------------------------------------------

void TVClass_DrawDataSequence::DrawFaks(TVDeviceContext* ActDC, qint32 FaxMode, const TWO_System& World,
                                        quint8 ActCorner, qint32 ByX, qint32 ByY) {
  // Only corner 0 of an element with basic data is drawn here, as corner angles round the whole
  // extent and a full rectangle round the value area. Every other case goes to the base class.
  const TVClass_GraphicBasic* b = Basic();
  if (ActCorner != 0 || !b) {
    inherited::DrawFaks(ActDC, FaxMode, World, ActCorner, ByX, ByY);
    return;
  }
  if (!ActDC) return;
  // Both shapes share this top and bottom, so the value area is shown over the full height of the
  // extent. The sums are made in double, where adding the offset cannot overflow a 32-bit
  // coordinate.
  const double top = double(ExtR.top()) + ByY;
  const double bottom = double(RectBottom(ExtR)) + ByY;
  World.RectangleEdges(*ActDC, double(ExtR.left()) + ByX, top, double(RectRight(ExtR)) + ByX, bottom, kEdgeLegPixels);
  World.Rectangle(*ActDC, double(b->BeginPX()) + ByX, top, double(b->XPos()) + b->XWide() + ByX, bottom);
}

void TVClass_DrawDataSequence::DrawPositionFaks(TVDeviceContext* FaksDC, const TWO_System& World) {
  IVardokGraphicPage* page = GetGraphicPage();
  const TVClass_GraphicBasic* b = Basic();
  if (!page || !FaksDC || !b) return;
  const TVL_ObjPKoord& p = page->ObjPosPoint();
  // The third and fourth argument are a width and a height, although callers fill them from fields
  // named like a second corner. The inner rectangle starts at the base point: with x 100, width
  // 500 and BasePX 60 the angles span 100 to 600 and the rectangle 160 to 600.
  auto mark = [&](qint32 APosX, qint32 APosY, qint32 AWidth, qint32 AHeight) {
    qint32 x = 0, y = 0;
    PosPoint2XY(APosX, APosY, x, y);
    World.RectangleEdges(*FaksDC, x, y, double(x) + AWidth, double(y) + AHeight, kEdgeLegPixels);
    World.Rectangle(*FaksDC, double(x) + b->BasePX(), double(y) + b->BasePY(), double(x) + AWidth,
                    double(y) + AHeight);
  };
  // Status 1 marks both the old and the new position, 2 only the old and 0 only the new one; other
  // states draw nothing.
  if (p.ChangeStatus == 1 || p.ChangeStatus == 2) mark(p.OldNewPointX1, p.OldNewPointY1, p.OldNewPointX2, p.OldNewPointY2);
  if (p.ChangeStatus == 0 || p.ChangeStatus == 1) mark(p.NewPointX1, p.NewPointY1, p.NewPointX2, p.NewPointY2);
}

void TVClass_DrawDataSequence::SetPosPoint(quint8 AMode, quint8 ActCorner, qint32 ByX, qint32 ByY) {
  // The inherited call has to come first, because the base offset is added below to whatever it
  // leaves in the point. Adding the offset again without it would move the point a second time.
  inherited::SetPosPoint(AMode, ActCorner, ByX, ByY);
  IVardokGraphicPage* page = GetGraphicPage();
  const TVClass_GraphicBasic* b = Basic();
  if (!page || !b) return;
  // The position point of the element is its base point, not its corner.
  TVL_ObjPKoord& p = page->ObjPosPoint();
  // The sum is made in 64 bits and then limited, so a point near the end of the 32-bit range stops
  // there and does not wrap to the other side.
  p.ObjPointX1 = SaturateInt32(qint64(p.ObjPointX1) + b->BasePX());
  p.ObjPointY1 = SaturateInt32(qint64(p.ObjPointY1) + b->BasePY());
  // The second pair of coordinates is derived again from the shifted point; otherwise the two
  // pairs would describe different places.
  p.ObjPointWX1 = page->GetWX(p.ObjPointX1);
  p.ObjPointWY1 = page->GetWY(p.ObjPointY1);
}
