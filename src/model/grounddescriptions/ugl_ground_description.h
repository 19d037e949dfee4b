/*
 * Declares the object tree behind ground descriptions: a root holds boreholes, which lead to main
 * layers directly and to sample layers through their samples, both built from the same layer,
 * description, ground type and property types. Values sit in numbered slots of the TV_Vardok base,
 * shared by a getter and its setter, while plain members hold run-time state. Numbers stored in
 * the tree are resolved through accessors that answer configuration objects. Text generation and
 * depth conversion are declared on the borehole, which layers reach upwards through Borehole().
 * Two installable handlers at the end connect the duplicate dialog and the layer classification
 * without a dependency on either.
 */
#pragma once
// The ground description of one located object: per description type a
// borehole, its main layers with sub-layers, each described by an interbedding
// code and ground types whose properties hold codes of the standard's
// dictionaries, and the samples with their own layers. The description is the
// class data of the object's layer table; it refers to its configuration
// ("*.UGL") by the table's descriptor and to standards, ground types and
// properties by number only.
//
// Depths: a main layer stores only its bottom, its top is the previous layer's
// bottom (0 for the first); sub-layer depths count only when their Defined flags
// are set; sample layers count from the sample's top.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "framework/persistent/tv_vardok.h"

// Forward declarations are enough here because these types appear as pointers, references, smart
// pointer targets or parameters of functions that are only declared. A source that calls a
// function taking a QDomNode by value, or that destroys a returned unique_ptr, needs the complete
// type.
class QDomDocument;
class QDomNode;
class TVardokStringList;
class TVClass_Dictionary;
class TVClass_FieldDef;
class TVClass_FieldDefs;
class TVClass_Record;
class TVClass_Table;
class TVClass_TableStructure;
class TVClass_UGL_Conf;
class TVClass_UGL_Conf_DescriptionType;
class TVClass_UGL_Conf_GroundType;
class TVClass_UGL_Conf_GroundTypes;
class TVClass_UGL_Conf_Property;
class TVClass_UGL_Conf_PropertyLink;
class TVClass_UGL_Conf_Standard;
class TVClass_UGL_Conf_TransStyleSheet;
class TVClass_UGL_Conf_TransStyleSheets;
class TVClass_UGL_Borehole;
class TVClass_UGL_Description;
class TVClass_UGL_GroundTypes;
class TVClass_UGL_Layer;
class TVClass_UGL_LayerData;
class TVClass_UGL_Layers;
class TVClass_UGL_Properties;
class TVClass_UGL_Sample;
class TVClass_UGL_SampleData;
class TVClass_UGL_Samples;
class TVClass_UGL_SubLayer;
class TVClass_UGL_SubLayers;
class IUGLVardokObject;
class TVClass_Mask;

// ---- Properties and ground types ------------------------------------------------------------

class TVClass_UGL_Property : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_Property, TV_Vardok)

 public:
  void InitProperties() override;

  // Slot numbers count within one class, and getter and setter must name the same number and type.
  // This 16-bit number is the link to the configuration property; the string in slot 3, despite
  // its similar name, is a separate identifier and cannot stand in for it.
  quint16 PropertyGUID() const { return GetPVWord16(1); }
  void SetPropertyGUID(quint16 V) { SetPVWord16(1, V); }
  QString PropValue() const { return GetPVString(2); }
  void SetPropValue(const QString& V) { SetPVString(2, V); }
  QString UGL_PropertyGUID() const { return GetPVString(3); }
  void SetUGL_PropertyGUID(const QString& V) { SetPVString(3, V); }

  TVClass_UGL_Conf_PropertyLink* UGL_Conf_PropertyLink() const;
  TVClass_UGL_Conf_Property* UGL_Conf_Property() const;
  bool MainRequired() const;
  bool SubRequired() const;
  QString PropertyName() const;
  // The bare number in decimal, so property 12 gives "12" without prefix or padding. It can be
  // turned back into the number and does not depend on the display name, which PropertyName
  // answers.
  QString StructureFieldName() const { return QString::number(PropertyGUID()); }
  // Writes the PROPERTY element; answers the grammar type found in the value.
  quint8 UGLXML(QDomNode AParent, quint8 ATranslateTRC, quint8 ACurrentGrammatikType);
};

class TVClass_UGL_Properties : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_Properties, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& O) const override;
  TVClass_UGL_Property* Item(qint32 Index) const;
  // Searches by the number held in PropertyGUID, not by the string identifier in slot 3.
  TVClass_UGL_Property* FindProperty(quint16 AGUID) const;
  void BuildGUIDS(bool AClear);
};

class TVClass_UGL_GroundType : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_GroundType, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;
  bool CollectionCompareItemID(QString& ID) override;
  bool GetDisplayCompareFrame() const override { return true; }
  qint32 GetImageIndex() const override { return 63; }
  quint16 GetClassChangeMsg() const override { return 296; }
  void TreeViewUI_RefreshNodeName() override;

  // Slot 2 has no scalar accessor in this class; the numbering goes from 1 to 3. A new value must
  // take a number that is not in use, since two accessors on one slot would overwrite each other.
  quint16 GroundTypeID() const { return GetPVWord16(1); }
  void SetGroundTypeID(quint16 V) { SetPVWord16(1, V); }
  TVClass_UGL_Properties* UGL_Properties() const;
  QString UGL_GroudTypeGUID() const { return GetPVString(3); }
  void SetUGL_GroudTypeGUID(const QString& V) { SetPVString(3, V); }

  TVClass_UGL_Conf_Standard* UGL_Conf_Standard() const;
  TVClass_UGL_Conf_GroundTypes* UGL_Conf_GroundTypes() const;
  TVClass_UGL_Conf_GroundType* UGL_Conf_GroundType() const;
  // Const, so the ground type keeps its present number; the results leave through the two pointer
  // references and the two lists. The new number is a parameter, which allows old and new to be
  // compared before SetGroundTypeID is called.
  void GetActAndNewConfGroundType(quint16 ANewGroundTypeID, TVClass_UGL_Conf_GroundType*& AActConfGroundType,
                                  TVClass_UGL_Conf_GroundType*& ANewConfGroundType, QStringList* AActGUIDList,
                                  QStringList* ANewGUIDList) const;
  // The changing half of a switch of ground type. CheckLooseProperties is const and reports names
  // through ALooseNames, so it can be asked first and the user warned before this call, with its
  // delete flag set, puts entered values at stake. Both take the new number as an argument and do
  // not need it in the slot.
  void PrepareNeededProperties(quint16 ANewGroundTypeID, bool ADeleteNotNeededProperties);
  bool CheckLooseProperties(quint16 ANewGroundTypeID, QString& ALooseNames) const;
  // The caller owns the structure returned here and lends it to the next two methods by raw
  // pointer, so it must stay alive during those calls. Pass the structure the record was created
  // with when reading the record back, because fields are interpreted through it.
  std::unique_ptr<TVClass_TableStructure> GroundTypeTableStructureNeeded() const;
  std::unique_ptr<TVClass_Record> CreateRuntimeStructureRecord(TVClass_TableStructure* ATableStructure) const;
  // The way back from an edited record into this object; unlike the two methods above it is not
  // const.
  void FromRuntimeStructureRecord(const TVClass_TableStructure* ATableStructure, const TVClass_Record* ARecord);
  bool CreateStructureAndRuntimeRecord(std::unique_ptr<TVClass_TableStructure>& ATableStructure,
                                       std::unique_ptr<TVClass_Record>& ARecord) const;
  void CreateClassNameDescriptionRecord(const TVClass_Record* ARecord);
  void SetIsOnLayerPreview(bool V) { FIsOnLayerPreview = V; }
  // A run-time input mask with a label and an edit per visible property; nil
  // without configuration ground type.
  std::unique_ptr<TVClass_Mask> InputMaskNeeded(bool AForSubLayer, qint32 ALabelWidth) const;
  // Ground type 17 gives the letter U, a tab and 17. The tab lets a reader split the marker from
  // the number, and as the text is built from the number it stays the same when a display name
  // changes.
  QString UGLClassData() const { return QStringLiteral("U\t") + QString::number(GroundTypeID()); }
  bool CheckProperties(TTV_ValidInfo* AValidInfo);
  void CheckCalcDescription();
  void UGLXML(QDomNode AParent, quint8 ATranslateTRC);

  QString FRuntimeClassNameDescription;

 private:
  // Run-time state outside the slots, false in a new object. The class offers a public setter but
  // no getter, so outside code can switch it but not ask for it.
  bool FIsOnLayerPreview = false;
};

class TVClass_UGL_GroundTypes : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_GroundTypes, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3950); }
  qint32 GetImageIndex() const override { return 211; }
  void GetCollectionClassInfo(TCollectionOptions& O) const override;
  TVClass_UGL_GroundType* Item(qint32 Index) const;
  QString GetClassNameDescriptions() const;
  void BuildGUIDS(bool AClear);
};

class TVClass_UGL_Description : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_Description, TV_Vardok)

 public:
  void InitProperties() override;

  QString InterbeddedCode() const { return GetPVString(1); }
  void SetInterbeddedCode(const QString& V) { SetPVString(1, V); }
  TVClass_UGL_GroundTypes* UGL_GroundTypes() const;
  // Tests for the exact, case-sensitive code "no" and takes everything else as interbedded. An
  // empty code therefore answers true as well, and so does "No"; use HasValidInterbeddedCode when
  // the question is whether the code itself is acceptable.
  bool IsInterbedded() const { return InterbeddedCode() != u"no"; }
  TVClass_UGL_GroundType* MainGroundType() const;
  void CheckGroundTypeCount();
  bool HasValidInterbeddedCode() const;
  QString AGSLegendNumber() const;
  void UGLXML(QDomNode AParent, quint8 ATranslateTRC);

  // Results of the layer classification handler declared at the end of this header, which reaches
  // this object through the tag on a table record. They are plain strings, empty until a
  // classification has written them, and the description must outlive the tagged records while the
  // handler runs.
  QString VLQ_ID;
  QString VLQ_NAME;
  QString VLQ_RESULT;
};

// ---- Layers --------------------------------------------------------------------------------------

class TVClass_UGL_SubLayer : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_SubLayer, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;
  bool CollectionCompareItemID(QString& ID) override;
  qint32 GetImageIndex() const override { return 210; }
  quint16 GetClassChangeMsg() const override { return 296; }

  // Returns the raw slot and takes no notice of TopDefined. Since 0 is a valid depth, a 0 here
  // says nothing by itself: with the flag false it means no depth was given, with the flag true it
  // means the sub-layer starts at 0. Bottom and BottomDefined work the same way.
  double Top() const { return GetPVReal(1); }
  void SetTop(double V) { SetPVReal(1, V); }
  bool TopDefined() const { return GetPVBoolean(2); }
  void SetTopDefined(bool V) { SetPVBoolean(2, V); }
  double Bottom() const { return GetPVReal(3); }
  void SetBottom(double V) { SetPVReal(3, V); }
  bool BottomDefined() const { return GetPVBoolean(4); }
  void SetBottomDefined(bool V) { SetPVBoolean(4, V); }
  TVClass_UGL_Description* UGL_Description() const;
  // The numbering jumps from 4 to 6, as slot 5 has no scalar accessor. The main layer keeps its
  // description text in slot 4 instead, so slot numbers must not be copied from one layer class to
  // the other.
  QString Description() const { return GetPVString(6); }
  void SetDescription(const QString& V) { SetPVString(6, V); }
  bool PlotToGraphic() const { return GetPVBoolean(7); }
  void SetPlotToGraphic(bool V) { SetPVBoolean(7, V); }
  bool TransparentGraphic() const { return GetPVBoolean(8); }
  void SetTransparentGraphic(bool V) { SetPVBoolean(8, V); }
  bool UserDefinedDescription() const { return GetPVBoolean(9); }
  void SetUserDefinedDescription(bool V) { SetPVBoolean(9, V); }
  bool AtDefined() const { return GetPVBoolean(10); }
  void SetAtDefined(bool V) { SetPVBoolean(10, V); }
  // Has a getter but no setter, unlike the stream GUID below it, so other code can read this
  // identifier but not assign it through an accessor. The main layer follows the same pattern in
  // slots 8 and 9.
  QString UGL_SubLayerGUID() const { return GetPVString(11); }
  QString UGL_SubLayerStreamGUID() const { return GetPVString(12); }
  void SetUGL_SubLayerStreamGUID(const QString& V) { SetPVString(12, V); }

  TVClass_UGL_Layer* MainLayer() const;
  TVClass_UGL_Borehole* Borehole() const;
  // Separate from Top and Bottom, which hand out the slots even when the Defined flags are false.
  // Code that needs a depth for a sub-layer without checking the flags itself should not read the
  // raw slots.
  double TopCalculated() const;
  double BottomCalculated() const;
  double RemarkDepth() const;
  QString DescriptionWithoutLF() const;
  QString LayerPreviewText() const;
  QString DepthText() const;
  void GenerateDescription();
  void CheckAutoCalcDescription();
  void BuildGUIDS(bool AClear);
  void UGLXML(QDomNode AParent, quint8 ATranslateTRC);

  // A request kept in memory, outside the slots, and false in a new object.
  bool MustCalcDescription = false;
};

class TVClass_UGL_SubLayers : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_SubLayers, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3958); }
  qint32 GetImageIndex() const override { return 44; }
  void GetCollectionClassInfo(TCollectionOptions& O) const override;
  TVClass_UGL_SubLayer* Item(qint32 Index) const;
};

// Serves both as main layer of a borehole and as layer within a sample; IsSampleLayer tells which.
// The stored bottom has a different origin in each case: 0.3 is a depth of 0.3 in the borehole for
// a main layer, but in a sample starting at 2.0 it lies at 2.3.
class TVClass_UGL_Layer : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_Layer, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;
  bool CollectionCompareItemID(QString& ID) override;
  qint32 GetImageIndex() const override { return IsSampleLayer() ? 210 : 43; }
  quint16 GetClassChangeMsg() const override { return 296; }
  void AfterUserAddCollectionItem() override;

  // The lower edge is the one depth a layer stores, so writing it also moves the top of the next
  // layer. With bottoms 1.5 and 4.0 the second layer runs from 1.5 to 4.0; setting the first to
  // 2.0 makes it run from 2.0 to 4.0 although its own slot is untouched.
  double Bottom() const { return GetPVReal(1); }
  void SetBottom(double V) { SetPVReal(1, V); }
  TVClass_UGL_Description* UGL_Description() const;
  TVClass_UGL_SubLayers* UGL_SubLayers() const;
  QString Description() const { return GetPVString(4); }
  void SetDescription(const QString& V) { SetPVString(4, V); }
  bool UserDefinedDescription() const { return GetPVBoolean(5); }
  void SetUserDefinedDescription(bool V) { SetPVBoolean(5, V); }
  QString GroundUnit() const { return GetPVString(6); }
  void SetGroundUnit(const QString& V) { SetPVString(6, V); }
  QString UnitSymbol() const { return GetPVString(7); }
  void SetUnitSymbol(const QString& V) { SetPVString(7, V); }
  QString UGL_LayerGUID() const { return GetPVString(8); }
  QString UGL_LayerStreamGUID() const { return GetPVString(9); }
  void SetUGL_LayerStreamGUID(const QString& V) { SetPVString(9, V); }

  double Top() const;
  TVClass_UGL_Layer* GetPreviousLayer() const;
  TVClass_UGL_Layer* GetNextLayer() const;
  bool IsSampleLayer() const;
  TVClass_UGL_Sample* Sample() const;
  TVClass_UGL_Borehole* Borehole() const;
  double TopSampleLayer() const;
  double BottomSampleLayer() const;
  QString TopDisplayText() const;
  QString BottomDisplayText() const;
  QString DescriptionWithoutLF() const;
  QString FullLayerDescription() const;
  QString LayerPreviewText() const;
  // Const, so the depths to draw leave through the last two parameters and the stored bottom stays
  // as it is. Read them together with the returned answer.
  bool CheckInsertToGraphic(bool AAutoRange, double ARangeTop, double ARangeBottom, double& ANewTop,
                            double& ANewBottom) const;
  TVClass_Dictionary* GetUnitSymbolDictionary() const;
  bool UnitSymbolIsValid() const;
  void GenerateDescription();
  void CheckAutoCalcDescription();
  // Needed besides the layer's own check because a changed bottom is also the top of the following
  // layer, whose text may depend on it.
  void CheckAutoCalcDescriptionNextLayer();
  void BuildGUIDS(bool AClear);
  void UGLXML(QDomNode AParent, quint8 ATranslateTRC);

  bool MustCalcDescription = false;
  // Stays set in the object from one report to the next unless it is cleared;
  // ResetWasAddedToReportFlag of the sample data is the method declared for that and belongs
  // before a new report.
  bool WasAddedToReport = false;
  bool RuntimeEmptySampleLayer = false;
  quint8 LastFoundedGrammatik = 0;
};

class TVClass_UGL_Layers : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_Layers, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3947); }
  qint32 GetImageIndex() const override { return 11; }
  void GetCollectionClassInfo(TCollectionOptions& O) const override;
  TVClass_UGL_Layer* Item(qint32 Index) const;
  void BuildGUIDS(bool AClear);
};

// Used at two levels: a borehole has one for its main layers and a sample has one for its own
// layers. Code in this class must not take the direct parent for the borehole, because below a
// sample the borehole lies several levels further up.
class TVClass_UGL_LayerData : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_LayerData, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 28; }

  TVClass_UGL_Layers* UGL_Layers() const;
  double MaxDepth() const;
  TVClass_UGL_Borehole* Borehole() const;
  TVClass_UGL_Conf_Standard* UGL_Conf_Standard() const;
  QString InterbeddedDictionaryName() const;
  QString UnitSymbolDictionaryName() const;
  TVClass_UGL_Layer* FindMainLayerByDepth(double ADepth) const;
  // Several layers can carry the same ground unit, so the hits go into a table supplied by the
  // caller while the return value is a plain yes or no.
  bool FindAllLayerByGroundUnitName(const QString& AGroundUnit, TVClass_Table* ADepthTab) const;
  QString LayerUserClassName(const TVClass_UGL_Description* ADescription) const;
  // Works on a table the caller supplies and keeps. If it is to be classified afterwards, its
  // records must carry their description as a tag, since the classification handler writes its
  // results there.
  void CreateVardokLayerTable(TVClass_Table* ALayerTable, const QString& ADescriptionTypeDesc, bool AForAGSLegend);
  QString CalculateAGSLegend(const QString& ADescriptionTypeDesc);
};

// ---- Samples ---------------------------------------------------------------------------------------

class TVClass_UGL_Sample : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_Sample, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  TVardokVariant GetSortValue() const override;
  qint32 GetImageIndex() const override { return 110; }
  quint16 GetClassChangeMsg() const override { return 296; }

  // The stored key of a sample, and its one scalar slot. Type, name and depths below are plain
  // members without slots, so they start empty or 0 in a new object and have to be filled from the
  // measurement point the key refers to.
  QString INVID() const { return GetPVString(1); }
  void SetINVID(const QString& V) { SetPVString(1, V); }
  TVClass_UGL_LayerData* LayerData() const;

  QString SampleType;
  QString SampleName;
  double SampleTop = 0;
  double SampleBottom = 0;
  // Plain difference without a check of the order: 2.0 to 2.5 gives 0.5, swapped depths give a
  // negative length, and a sample whose depths were not yet filled gives 0.
  double SampleLength() const { return SampleBottom - SampleTop; }
};

class TVClass_UGL_Samples : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_Samples, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(1069); }
  qint32 GetImageIndex() const override { return 77; }
  void GetCollectionClassInfo(TCollectionOptions& O) const override;
  TVClass_UGL_Sample* Item(qint32 Index) const;
  void ChangeINVID(const QString& ANewPRJID, qint32 ANewLOCID);
  void BuildGUIDS(bool AClear);
};

class TVClass_UGL_SampleData : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_SampleData, TV_Vardok)

 public:
  void InitProperties() override;
  TVClass_UGL_Samples* UGL_Samples() const;
  // A depth does not identify a sample layer on its own, because different samples can have layers
  // at equal depths; the INVID is needed with it to name the sample.
  TVClass_UGL_Layer* FindLayerByFromDepth(const QString& AINVID, double ADepth, bool AAtTopOnly) const;
  void ResetWasAddedToReportFlag();
};

// ---- Borehole --------------------------------------------------------------------------------------

class TVClass_UGL_Borehole : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_Borehole, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void AfterInitProperties() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  QString GetUserClassName() const override;
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;
  bool CollectionCompareItemID(QString& ID) override;
  qint32 GetImageIndex() const override { return 23; }
  quint16 GetClassChangeMsg() const override { return 296; }
  void AfterAddCollectionItem() override;
  void AfterUserDuplicateCollectionItem(TV_Vardok* ASourceClass) override;

  quint16 StandardID() const { return GetPVWord16(1); }
  // Writes the number and nothing more. Ground types and property codes already entered have their
  // meaning within one standard, so a change of standard also calls for
  // ClearAllDescriptionsAfterStandardChange; without it, old codes would be looked up in the new
  // standard's dictionaries.
  void SetStandardID(quint16 V) { SetPVWord16(1, V); }
  TVClass_UGL_LayerData* LayerData() const;
  TVClass_UGL_SampleData* SampleData() const;
  // Tells the boreholes of one object apart, as there is one per description type.
  // FindByDescriptionTypeMacro of the collection searches by it. The setter does not test whether
  // another borehole already uses the value.
  QString DescriptionTypeMacro() const { return GetPVString(4); }
  void SetDescriptionTypeMacro(const QString& V) { SetPVString(4, V); }

  // ---- Configuration links
  QString UGL_Config_Descriptor() const;
  TVClass_UGL_Conf* UGL_Config() const;
  TVClass_UGL_Conf_DescriptionType* UGL_Config_DescriptionType() const;
  TVClass_UGL_Conf_Standard* UGL_Config_Standard() const;
  quint16 UGL_StandardID() const;
  void ClearAllDescriptionsAfterStandardChange();
  void BuildGUIDS(bool AClear);
  qint32 SearchAndReplace(const QString& AFieldName, const QString& ASearchFor, const QString& AReplaceWith);
  TVClass_Table* EnclosingTable() const;
  // The interface has a protected destructor and no reference counting, so the result must not be
  // deleted or kept beyond the life of the stored object.
  IUGLVardokObject* StoredObject() const;

  // ---- Texts (ugl_description_text.cpp)
  void GenerateDescription(TV_Vardok* AUGLLayer);
  // The layer comes in as TV_Vardok because main layers and sub-layers share no closer base class.
  // An implementation has to find out the actual class before using members of either.
  QString XSLGenerateDescription(TV_Vardok* AUGLLayer, const TVClass_UGL_Conf_TransStyleSheet* AStyleSheet,
                                 quint8 ATranslateTRC);
  // The parameter concerns texts marked by UserDefinedDescription, a flag kept in slot 5 of a
  // layer and slot 9 of a sub-layer. Passing true puts text typed by the user at stake.
  void GenerateDescriptionComplete(bool AOverwriteUser);
  QString GetDefaultMacro(qint16 ATranslateTRC) const;
  TVClass_UGL_Conf_TransStyleSheets* FindSpecialTranslationStyle(const QString& AMacroName) const;
  void TranslateSpecialStyles(TV_Vardok* AUGLLayer, const TVClass_TableStructure* AStructure,
                              TVClass_Record* ADestRecord);
  // Extends field definitions owned by the caller. The fields must exist before
  // TranslateSpecialStyles can put values for them into a record of that structure.
  void AddSpecialTranslationStyleFields(TVClass_FieldDefs* AFieldDefs) const;
  std::unique_ptr<TVClass_TableStructure> CreateLayerTableStructure() const;
  void FillOutLayerRecord(const TVClass_UGL_Layer* ALayer, TVClass_Record* ARecord) const;
  bool CalulateLayerSelection(double ABottomDepth, const QString& AExpression) const;

  // ---- Samples (ugl_samples.cpp)
  void UGL_PrepareSamples();
  void CreateSampleBorelog_PrepareForGraphic(const QString& ADescriptor, bool AIsFirstBorelog);
  void CreateSampleDescriptions_PrepareForGraphic(bool AIsFirstBorelog);

  // ---- Depth units (ugl_depth_units.cpp)
  const TVClass_FieldDef* FindDepthFieldDef(const QString& AFieldName) const;
  // Forms a pair with DepthValueFromView. An edited depth has to pass through both with the same
  // AIsSampleDescription, otherwise it is shown in one unit and read back in another.
  double DepthValueToView(double AValue, bool AIsSampleDescription) const;
  double DepthValueFromView(double AValue, bool AIsSampleDescription) const;
  qint32 DepthValueDisplayDecimals(bool AIsSampleDescription) const;
  QString DepthValueToViewString(double AValue, bool AIsSampleDescription) const;
  QString DepthValueToXML(double AValue, bool AIsSampleDescription) const;
  QString UnitSystemSymbol(bool AIsSampleDescription, qint32 ATranslateTRC) const;
  bool UIUnitSystemSI() const;
  // Notes the name of the unit system and leaves the stored depths alone. UNITS_UnitSystemConvert
  // is the separate call for converting, so the two are not interchangeable although they take the
  // same parameter.
  void BaseEdit_SetUnitSystem(const QString& AUnitSystem) { FCurrentUnitSystem = AUnitSystem; }
  void UNITS_UnitSystemConvert(const QString& AUnitSystem);
  void RemoveExistingDescriptionTypesFromList(QStringList& AList);

  // These three strings are run-time state without slots, so a copy of the slots alone does not
  // carry them over.
  QString FSampleGD_Config_Descriptor;
  QString FCurrentUnitSystem;
  QString FDuplicateDescriptionType;
};

class TVClass_UGL_Boreholes : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_Boreholes, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(5633); }
  qint32 GetImageIndex() const override { return 491; }
  void GetCollectionClassInfo(TCollectionOptions& O) const override;
  // Runs before the copy exists and answers whether to go on. The copy needs a description type of
  // its own, as two boreholes with the same one could not be told apart by
  // FindByDescriptionTypeMacro.
  bool BeforeUserDuplicateCollectionItem(TV_Vardok* AItem) override;

  TVClass_UGL_Borehole* Item(qint32 Index) const;
  bool InvalidConfigFile() const;
  bool HasLayerData() const;
  void BuildGUIDS(bool AClear);
  void GenerateDescriptionComplete(bool AOverwriteUser);
  void UGL_PrepareSamples();
  void ChangeSamplesINVID(const QString& ANewPRJID, qint32 ANewLOCID);
  void UNITS_UnitSystemConvert(const QString& AUnitSystem);
  void BaseEdit_SetUnitSystem(const QString& AUnitSystem);
  void GetUsedDescriptionTypes(QStringList& AList) const;
  QString GetFirstAvailableDescriptionType(const QString& AConfigDescriptor) const;
  TVClass_UGL_Borehole* FindByDescriptionTypeMacro(const QString& AMacro) const;
  void GetDescriptionTypesAsList(const QString& ADescriptor, QStringList& AList) const;
  void GetDescriptionTypesAsListSamples(QStringList& AList, const QString& AMesKennung) const;
  // The borehole parameter lets the caller say for whom the list is meant, which matters when a
  // borehole's own type is among those in use.
  void RemoveExistingDescriptionTypesFromList(QStringList& AList, const TVClass_UGL_Borehole* ABorehole) const;
};

// Root of the tree and the entry point for the framework: new GUIDs, loading, the work after
// loading and the preparation for graphic output arrive here as overrides, and the boreholes are
// reached from here.
class TVClass_UGL_ObjectGroundDescription : public TV_Vardok {
  VARDOK_CLASS(TVClass_UGL_ObjectGroundDescription, TV_Vardok)

 public:
  void InitProperties() override;
  void GUID_GenerateNew() override;
  void LoadFromClassXMLStream(TVardokStream& S) override;
  void VObjectClassData_AfterLoad() override;
  void VObjectClassData_PrepareForGraphic(TV_Vardok* ADatabase, const QString& AUnitSystem) override;

  TVClass_UGL_Boreholes* UGL_Boreholes() const;
  bool InvalidConfigFile() const;
};

// The handler that lets a user choose the description type of a duplicated
// borehole (user class name, offered names, out chosen name); unset in a service.
using TUIOnDuplicateUGL_Borhole = std::function<bool(const QString&, const QStringList&, QString&)>;
// Test it before calling, because calling an empty std::function throws std::bad_function_call.
// The chosen name comes back through the last parameter and counts only when the handler answers
// true.
extern TUIOnDuplicateUGL_Borhole FUIOnDuplicateUGL_Borhole;

// The classification of a layer table by the layer query of a file, installed by
// the query layer: (file name, table, stored object) -> error kind (0 none, 1 file
// damaged or missing, 2 classification missing, 3 no layer queries, 4 empty table,
// 5 syntax errors, 6 wrong parameters). While classifying it writes VLQ_ID,
// VLQ_NAME and VLQ_RESULT into the description tagged on each record.
using TUGLClassifyLayerTable = std::function<qint32(const QString&, TVClass_Table*, IUGLVardokObject*)>;
// May be empty until the query layer installs it, so test it first. Zero means success, which
// makes the result the reverse of a bool: a plain truth test would take the error kinds 1 to 6 for
// success.
extern TUGLClassifyLayerTable FOnUGLClassifyLayerTable;
