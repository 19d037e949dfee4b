/*
 * Declares typed views over the numbered slots of persistent objects: getters and setters go
 * straight to a slot and keep no copy, and child objects are reached through GetObjectAs.
 * Collections hand out their entries by index through Item, which gives null for an entry of
 * another class. Layers, packets and sequences also carry public run-time fields outside the
 * slots, which CreateRuntimeData resets. A packet can be reset between passes with Prepare as
 * well. Small classes such as the ground-water and result settings serve as children of several
 * item types.
 */
#pragma once
// The definition and execute branches of a layer query: layer classifications,
// packets, sequences with their settings, and the operations (classifications,
// generalisations, profile types, calculations, geothermic operations). Items refer
// to each other only by the 16-bit ids in their property 1.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "data/queries/layer/layer_query_clauses.h"
#include "data/queries/layer/layer_query_types.h"
#include "framework/persistent/tv_vardok.h"

// Only pointers to these types appear below, so declaring the names is enough. The accessors that
// return them are defined in the source file, where the full headers are included.
class TVClass_IDList;
class TVClass_GraphicSign;
class TVClass_InputProperties;
class TVClass_InputPropertiesValues;
class TVClass_RangeLegendItems;

// The layer query that owns the object (nil for a stand-alone object).
TV_Vardok* SVQ_OwningLayerQuery(const TV_Vardok* AObject);

// Search settings of one layer: three mode bytes and two lists of layer ids.
// TVClass_SVQ_Layer::HasLinkToThisLayerID goes through both lists by name, so a further id list
// added here has to be added there too.
class TVClass_SVQ_LayerSearch : public TV_Vardok {
  VARDOK_CLASS(TVClass_SVQ_LayerSearch, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(2101); }
  qint32 GetImageIndex() const override { return 43; }
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  // The modes are stored as bytes and cast to their enums on reading. The numeric values of the
  // enumerators are therefore part of the stored data, and renumbering them would change the
  // meaning of existing queries.
  TSVQ_LayerSearch LayerSearch() const { return static_cast<TSVQ_LayerSearch>(GetPVByte(1)); }
  void SetLayerSearch(TSVQ_LayerSearch V) { SetPVByte(1, V); }
  TSVQ_LayerSub LayerSub() const { return static_cast<TSVQ_LayerSub>(GetPVByte(2)); }
  void SetLayerSub(TSVQ_LayerSub V) { SetPVByte(2, V); }
  TVClass_IDList* LayerSubMust() const;
  TSVQ_LayerSubOnlyExcl LayerSubOE() const { return static_cast<TSVQ_LayerSubOnlyExcl>(GetPVByte(4)); }
  void SetLayerSubOE(TSVQ_LayerSubOnlyExcl V) { SetPVByte(4, V); }
  TVClass_IDList* LayerSubOEDef() const;
};

// A single setting used as a child by layers and by sequences, in slot 5 of both. A change to its
// slot or values reaches both owners.
class TVClass_SVQ_GroundWater : public TV_Vardok {
  VARDOK_CLASS(TVClass_SVQ_GroundWater, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_SVQ_GroundWater)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(1068); }
  qint32 GetImageIndex() const override { return 79; }

  TSVQ_GrundWasser GroundWater() const { return static_cast<TSVQ_GrundWasser>(GetPVByte(1)); }
  void SetGroundWater(TSVQ_GrundWasser V) { SetPVByte(1, V); }
};

// Result settings that layers, packets and sequences each own as a child. Message 4523 and icon 46
// are also those of TVClass_SVQ_Calculations, so a change to that text shows in both places.
class TVClass_SVQ_ResultParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_SVQ_ResultParams, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_SVQ_ResultParams)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(4523); }
  qint32 GetImageIndex() const override { return 46; }

  // The value is 32 bits wide, so it has no room for a full 128-bit GUID.
  quint32 ResultGUID() const { return GetPVWord32(1); }
  void SetResultGUID(quint32 V) { SetPVWord32(1, V); }
  QString ResultExpression() const { return GetPVString(2); }
  void SetResultExpression(const QString& V) { SetPVString(2, V); }
  // Returns the parameter text and not an object of this class, although the names are the same.
  // It holds one "name=value" per line, for example "k=0,8", with a comma or a point as decimal
  // sign.
  QString ResultParams() const { return GetPVString(3); }
  void SetResultParams(const QString& V) { SetPVString(3, V); }
};

// A layer classification: a named Boolean definition over clauses and variables.
class TVClass_SVQ_Layer : public TV_Vardok {
  VARDOK_CLASS(TVClass_SVQ_Layer, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void AfterInitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 329; }
  void AfterAddCollectionItem() override;
  void AfterUserAddCollectionItem() override;
  void TreeViewUI_CreateChildNodes() override;
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  // This number is what sub-layer lists and packets store. Setting a new one on a layer already in
  // use does not update them, so their entries would no longer find it.
  quint16 LayerID() const { return GetPVWord16(1); }
  void SetLayerID(quint16 V) { SetPVWord16(1, V); }
  QString LayerName() const { return GetPVString(2); }
  void SetLayerName(const QString& V) { SetPVString(2, V); }
  QString LayerDef() const { return GetPVString(3); }
  void SetLayerDef(const QString& V) { SetPVString(3, V); }
  TVClass_SVQ_LayerSearch* LayerSearch() const { return GetObjectAs<TVClass_SVQ_LayerSearch>(4); }
  TVClass_SVQ_GroundWater* LayerGroundWater() const { return GetObjectAs<TVClass_SVQ_GroundWater>(5); }
  TVClass_GraphicSign* LayerSign() const;
  TVClass_SVQ_ResultParams* LayerResult() const { return GetObjectAs<TVClass_SVQ_ResultParams>(7); }

  // The id is named in the sub-layer lists of this layer classification.
  bool HasLinkToThisLayerID(quint16 ID) const;
  // The value of a result formula: "$name$" of every parameter line replaced (case
  // ignored; "," becomes "."), then the operation's input values, then calculated; 0
  // with CalcError on any failure.
  double CalculateFormel(const QString& Formel, const TVClass_InputPropertiesValues* OperationParams,
                         bool& CalcError) const;
  // For formulas without an operation behind them. The null pointer makes the full version skip
  // the input values, so only the layer's own parameter lines are filled in.
  double CalculateFormel(const QString& Formel, bool& CalcError) const {
    return CalculateFormel(Formel, nullptr, CalcError);
  }

  // Run-time: the result expression uses the top or bottom depth.
  bool ExprHasDepthF = false;
  bool ExprHasDepthT = false;
};

class TVClass_SVQ_Layers : public TV_Vardok {
  VARDOK_CLASS(TVClass_SVQ_Layers, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(4089); }
  qint32 GetImageIndex() const override { return 329; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  bool CanDeleteCollectionItem(TV_Vardok* Item, QString& MessageText) override;

  // The result is null when the entry is of another class, so a loop up to Count has to test each
  // item, as HasLinkToThisLayerID does.
  TVClass_SVQ_Layer* Item(qint32 Index) const { return dynamic_cast<TVClass_SVQ_Layer*>(CollectionItemClass(Index)); }
  bool HasLinkToThisLayerID(quint16 AnID) const;
};

// Thickness limits of a packet. MinMaecht and MaxMaecht take effect in the packet's two checks
// only while LegeMaechtFest is set, and until then they may hold any values, even in the wrong
// order.
class TVClass_SVQ_PaketThickness : public TV_Vardok {
  VARDOK_CLASS(TVClass_SVQ_PaketThickness, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(2792); }
  qint32 GetImageIndex() const override { return 251; }
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  bool LegeMaechtFest() const { return GetPVBoolean(1); }
  void SetLegeMaechtFest(bool V) { SetPVBoolean(1, V); }
  bool MaechtIncZw() const { return GetPVBoolean(2); }
  void SetMaechtIncZw(bool V) { SetPVBoolean(2, V); }
  double MinMaecht() const { return GetPVReal(3); }
  void SetMinMaecht(double V) { SetPVReal(3, V); }
  double MaxMaecht() const { return GetPVReal(4); }
  void SetMaxMaecht(double V) { SetPVReal(4, V); }
};

// Three optional limits, each a flag with its value in the slot after it: 1 with 2, 3 with 4, 5
// with 6. A further limit would also need its flag in TVClass_SVQ_Paket::AllowEinSchalt and its
// zero test in ClassIsValid.
class TVClass_SVQ_PaketGeneral : public TV_Vardok {
  VARDOK_CLASS(TVClass_SVQ_PaketGeneral, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_SVQ_PaketGeneral)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(4524); }
  qint32 GetImageIndex() const override { return 328; }
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  bool UseMaechtEinzel() const { return GetPVBoolean(1); }
  void SetUseMaechtEinzel(bool V) { SetPVBoolean(1, V); }
  double MaechtEinzel() const { return GetPVReal(2); }
  void SetMaechtEinzel(double V) { SetPVReal(2, V); }
  bool UseMaechtSumme() const { return GetPVBoolean(3); }
  void SetUseMaechtSumme(bool V) { SetPVBoolean(3, V); }
  double MaechtSumme() const { return GetPVReal(4); }
  void SetMaechtSumme(double V) { SetPVReal(4, V); }
  bool UseAnzahlEinzel() const { return GetPVBoolean(5); }
  void SetUseAnzahlEinzel(bool V) { SetPVBoolean(5, V); }
  // A signed 16-bit number, so 32767 is the largest it can hold. The other two limits are reals.
  qint16 AnzahlEinzel() const { return GetPVInt16(6); }
  void SetAnzahlEinzel(qint16 V) { SetPVInt16(6, V); }
};

// A bare id list that packets and sequences both own as a child in slot 6. The local checks of the
// two owners do not look at it, so an empty list raises no message there.
class TVClass_SVQ_Stockwerk : public TV_Vardok {
  VARDOK_CLASS(TVClass_SVQ_Stockwerk, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(2103); }
  qint32 GetImageIndex() const override { return 58; }

  TVClass_IDList* StockwerkList() const;
};

// A layer packet: layer classifications joined with thickness and enclosure rules.
class TVClass_SVQ_Paket : public TV_Vardok {
  VARDOK_CLASS(TVClass_SVQ_Paket, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AfterInitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 327; }
  void AfterAddCollectionItem() override;
  void AfterUserAddCollectionItem() override;
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  quint16 PaketID() const { return GetPVWord16(1); }
  void SetPaketID(quint16 V) { SetPVWord16(1, V); }
  QString PaketName() const { return GetPVString(2); }
  void SetPaketName(const QString& V) { SetPVString(2, V); }
  // Holds layer ids and not the layers themselves, so the packet does not own them and the owning
  // query is needed to find the objects.
  TVClass_IDList* LayerList() const;
  TVClass_SVQ_PaketThickness* PaketThickness() const { return GetObjectAs<TVClass_SVQ_PaketThickness>(4); }
  TVClass_SVQ_PaketGeneral* PaketGeneral() const { return GetObjectAs<TVClass_SVQ_PaketGeneral>(5); }
  TVClass_SVQ_Stockwerk* PaketStockwerk() const { return GetObjectAs<TVClass_SVQ_Stockwerk>(6); }
  TVClass_GraphicSign* PaketSign() const;
  TVClass_SVQ_ResultParams* PaketResult() const { return GetObjectAs<TVClass_SVQ_ResultParams>(8); }

  // Clears the collected expression parameters and the storey counter.
  void Prepare();
  bool IsPaketMaxMaechtOK(double Maecht) const;
  bool IsPaketMinMaechtOK(double Maecht) const;
  // The packet may enclose foreign layers.
  bool AllowEinSchalt() const;

  // Run-time.
  QStringList ExprParams;
  qint32 ActStockNr = 0;
};

class TVClass_SVQ_Pakete : public TV_Vardok {
  VARDOK_CLASS(TVClass_SVQ_Pakete, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(4458); }
  qint32 GetImageIndex() const override { return 327; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  bool CanDeleteCollectionItem(TV_Vardok* Item, QString& MessageText) override;

  TVClass_SVQ_Paket* Item(qint32 Index) const { return dynamic_cast<TVClass_SVQ_Paket*>(CollectionItemClass(Index)); }
  // The argument is a layer id and not a packet id, although the method belongs to the packet
  // collection.
  bool HasLinkToThisLayerID(quint16 AnID) const;
};

// Depth limits of a sequence. TiefenCheck decides whether ClassIsValid compares the minimum with
// the maximum, while TiefenBereich is a separate setting that this check does not read.
class TVClass_SVQ_FolgeDepth : public TV_Vardok {
  VARDOK_CLASS(TVClass_SVQ_FolgeDepth, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(2104); }
  qint32 GetImageIndex() const override { return 251; }
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  bool TiefenCheck() const { return GetPVBoolean(1); }
  void SetTiefenCheck(bool V) { SetPVBoolean(1, V); }
  double TiefeMin() const { return GetPVReal(2); }
  void SetTiefeMin(double V) { SetPVReal(2, V); }
  double TiefeMax() const { return GetPVReal(3); }
  void SetTiefeMax(double V) { SetPVReal(3, V); }
  TSVQ_FolgenTiefe TiefenBereich() const { return static_cast<TSVQ_FolgenTiefe>(GetPVByte(4)); }
  void SetTiefenBereich(TSVQ_FolgenTiefe V) { SetPVByte(4, V); }
};

// A sequence: packets in profile order.
class TVClass_SVQ_Folge : public TV_Vardok {
  VARDOK_CLASS(TVClass_SVQ_Folge, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void AfterInitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 252; }
  void AfterAddCollectionItem() override;
  void AfterUserAddCollectionItem() override;
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  quint16 FolgeID() const { return GetPVWord16(1); }
  void SetFolgeID(quint16 V) { SetPVWord16(1, V); }
  QString FolgeName() const { return GetPVString(2); }
  void SetFolgeName(const QString& V) { SetPVString(2, V); }
  // The order of the ids is the content here, so the list must not be sorted. A zero may stand
  // between two packets, and the local check does not refuse an id that occurs twice.
  TVClass_IDList* PaketList() const;
  TVClass_SVQ_FolgeDepth* FolgeDepth() const { return GetObjectAs<TVClass_SVQ_FolgeDepth>(4); }
  TVClass_SVQ_GroundWater* FolgeGroundWater() const { return GetObjectAs<TVClass_SVQ_GroundWater>(5); }
  TVClass_SVQ_Stockwerk* FolgeStockwerk() const { return GetObjectAs<TVClass_SVQ_Stockwerk>(6); }
  TVClass_GraphicSign* FolgeSign() const;
  TVClass_SVQ_ResultParams* FolgeResult() const { return GetObjectAs<TVClass_SVQ_ResultParams>(8); }

  // Run-time number outside the slots, set to 0 in CreateRuntimeData. A sequence has no Prepare,
  // so code that needs a fresh start in between has to reset it directly.
  qint32 ActStockNr = 0;
};

class TVClass_SVQ_Folgen : public TV_Vardok {
  VARDOK_CLASS(TVClass_SVQ_Folgen, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(4466); }
  qint32 GetImageIndex() const override { return 252; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  bool CanDeleteCollectionItem(TV_Vardok* Item, QString& MessageText) override;

  TVClass_SVQ_Folge* Item(qint32 Index) const { return dynamic_cast<TVClass_SVQ_Folge*>(CollectionItemClass(Index)); }
};

// Top of the definition branch. It has no values of its own, only the four collections as children
// in slots 1 to 4.
class TVClass_SVQ_Definitions : public TV_Vardok {
  VARDOK_CLASS(TVClass_SVQ_Definitions, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(2100); }
  qint32 GetImageIndex() const override { return 45; }

  TVClass_SVQ_Clausels* Clausels() const { return GetObjectAs<TVClass_SVQ_Clausels>(1); }
  TVClass_SVQ_Layers* Layers() const { return GetObjectAs<TVClass_SVQ_Layers>(2); }
  TVClass_SVQ_Pakete* Pakete() const { return GetObjectAs<TVClass_SVQ_Pakete>(3); }
  TVClass_SVQ_Folgen* Folgen() const { return GetObjectAs<TVClass_SVQ_Folgen>(4); }
};

// A classification, generalisation or profile type, by the collection it lies in.
class TVClass_SVQ_Operation : public TV_Vardok {
  VARDOK_CLASS(TVClass_SVQ_Operation, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  // Not a constant as in the other classes, because the icon depends on the collection above the
  // object. Asked before the operation has its parent, it gives the icon of a classification.
  qint32 GetImageIndex() const override;
  void AfterAddCollectionItem() override;
  void AfterUserAddCollectionItem() override;
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  quint16 OperationID() const { return GetPVWord16(1); }
  void SetOperationID(quint16 V) { SetPVWord16(1, V); }
  QString OperationName() const { return GetPVString(2); }
  void SetOperationName(const QString& V) { SetPVString(2, V); }
  // Must hold at least one entry for the operation to be valid. To address all items, the list
  // holds a single 0 and is not left empty.
  TVClass_IDList* IDs() const;
  // The id list holds exactly the one id 0: the operation applies to all items.
  bool OperationID0() const;
  // 1 below generalisations, 2 below profile types, else 0.
  qint32 OperationType() const;
};

class TVClass_SVQ_Classifications : public TV_Vardok {
  VARDOK_CLASS(TVClass_SVQ_Classifications, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(4392); }
  qint32 GetImageIndex() const override { return 329; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_SVQ_Operation* Item(qint32 Index) const {
    return dynamic_cast<TVClass_SVQ_Operation*>(CollectionItemClass(Index));
  }
  // One line per item: name, " [", id, "]".
  void GetOperationList(QStringList& List) const;
};

// Operations below this collection report type 1, which they find through the class id
// svq_ids::Generalisations. Of the three operation collections it is the one that overrides the
// deletion check.
class TVClass_SVQ_Generalisations : public TV_Vardok {
  VARDOK_CLASS(TVClass_SVQ_Generalisations, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(4522); }
  qint32 GetImageIndex() const override { return 327; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  bool CanDeleteCollectionItem(TV_Vardok* Item, QString& MessageText) override;

  TVClass_SVQ_Operation* Item(qint32 Index) const {
    return dynamic_cast<TVClass_SVQ_Operation*>(CollectionItemClass(Index));
  }
  void GetOperationList(QStringList& List) const;
};

// Operations below this collection report type 2, found through svq_ids::ProfileTypes. Its icon
// 252 is also that of the sequences.
class TVClass_SVQ_ProfileTypes : public TV_Vardok {
  VARDOK_CLASS(TVClass_SVQ_ProfileTypes, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(4550); }
  qint32 GetImageIndex() const override { return 252; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_SVQ_Operation* Item(qint32 Index) const {
    return dynamic_cast<TVClass_SVQ_Operation*>(CollectionItemClass(Index));
  }
  void GetOperationList(QStringList& List) const;
};

class TVClass_SVQ_Calculation : public TV_Vardok {
  VARDOK_CLASS(TVClass_SVQ_Calculation, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 46; }
  void AfterAddCollectionItem() override;
  void AfterUserAddCollectionItem() override;
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  quint16 CalculationID() const { return GetPVWord16(1); }
  void SetCalculationID(quint16 V) { SetPVWord16(1, V); }
  QString CalculationName() const { return GetPVString(2); }
  void SetCalculationName(const QString& V) { SetPVString(2, V); }
  TSVQ_CalcBasis CalculationBasis() const { return static_cast<TSVQ_CalcBasis>(GetPVByte(3)); }
  // Changing the basis does not clear the fields of the former one. ClassIsValid then simply reads
  // other fields, so an old BasisID or id list can stay in the object unnoticed.
  void SetCalculationBasis(TSVQ_CalcBasis V) { SetPVByte(3, V); }
  // Zero stands for no basis chosen, so a real basis item cannot have the id 0. GeneralID is read
  // the same way for a packet basis.
  quint16 BasisID() const { return GetPVWord16(4); }
  void SetBasisID(quint16 V) { SetPVWord16(4, V); }
  quint16 GeneralID() const { return GetPVWord16(5); }
  void SetGeneralID(quint16 V) { SetPVWord16(5, V); }
  QString Expression() const { return GetPVString(6); }
  void SetExpression(const QString& V) { SetPVString(6, V); }
  TVClass_IDList* MultiClassification() const;
};

// GetOperationList only appends, so a caller that wants these lines alone has to pass an empty
// list. The filter it takes is a different enum from the basis stored in each calculation.
class TVClass_SVQ_Calculations : public TV_Vardok {
  VARDOK_CLASS(TVClass_SVQ_Calculations, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(4523); }
  qint32 GetImageIndex() const override { return 46; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_SVQ_Calculation* Item(qint32 Index) const {
    return dynamic_cast<TVClass_SVQ_Calculation*>(CollectionItemClass(Index));
  }
  // The lines of the calculations of the basis kind.
  void GetOperationList(QStringList& List, TSVQ_CalculationBasis CalculationBasis) const;
};

// One geothermic operation with three expressions, for layers without water, with water and with
// unknown water. The object only stores them and leaves the choice to the code that runs the
// operation.
class TVClass_SVQ_Geothermic : public TV_Vardok {
  VARDOK_CLASS(TVClass_SVQ_Geothermic, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  // The name and " [id]"; "not defined" while the name is empty.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 311; }
  void AfterAddCollectionItem() override;
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  quint16 GeothermicID() const { return GetPVWord16(1); }
  void SetGeothermicID(quint16 V) { SetPVWord16(1, V); }
  QString GeothermicName() const { return GetPVString(2); }
  void SetGeothermicName(const QString& V) { SetPVString(2, V); }
  // A plain byte, unlike slot 3 of TVClass_SVQ_Calculation, which is read as TSVQ_CalcBasis.
  // ClassIsValid does not look at it.
  quint8 GeothermicBasis() const { return GetPVByte(3); }
  void SetGeothermicBasis(quint8 V) { SetPVByte(3, V); }
  quint16 BasisID() const { return GetPVWord16(4); }
  void SetBasisID(quint16 V) { SetPVWord16(4, V); }
  QString ExpressionWithoutWater() const { return GetPVString(5); }
  void SetExpressionWithoutWater(const QString& V) { SetPVString(5, V); }
  QString ExpressionWithWater() const { return GetPVString(6); }
  void SetExpressionWithWater(const QString& V) { SetPVString(6, V); }
  QString ExpressionUnknownWater() const { return GetPVString(9); }
  void SetExpressionUnknownWater(const QString& V) { SetPVString(9, V); }
  // The parameters its formulas refer to, and the value ranges that colour its layers.
  TVClass_InputProperties* InputProperties() const;
  TVClass_RangeLegendItems* Legend() const;
  // A second name for the same child in slot 8. Changes made through either pointer reach the one
  // legend.
  TVClass_RangeLegendItems* GetLegend() const { return Legend(); }
};

class TVClass_SVQ_Geothermics : public TV_Vardok {
  VARDOK_CLASS(TVClass_SVQ_Geothermics, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(2153); }
  qint32 GetImageIndex() const override { return 311; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_SVQ_Geothermic* Item(qint32 Index) const {
    return dynamic_cast<TVClass_SVQ_Geothermic*>(CollectionItemClass(Index));
  }
  void GetOperationList(QStringList& List) const;
};

// Top of the execute branch, with one collection in each of the slots 1 to 5. Its items hold ids
// of definitions and no pointers, so renumbering a definition leaves the numbers here as they
// were.
class TVClass_SVQ_Execute : public TV_Vardok {
  VARDOK_CLASS(TVClass_SVQ_Execute, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(4468); }
  qint32 GetImageIndex() const override { return 189; }

  TVClass_SVQ_Classifications* Classifications() const { return GetObjectAs<TVClass_SVQ_Classifications>(1); }
  TVClass_SVQ_Generalisations* Generalisations() const { return GetObjectAs<TVClass_SVQ_Generalisations>(2); }
  TVClass_SVQ_ProfileTypes* ProfileTypes() const { return GetObjectAs<TVClass_SVQ_ProfileTypes>(3); }
  TVClass_SVQ_Calculations* Calculations() const { return GetObjectAs<TVClass_SVQ_Calculations>(4); }
  TVClass_SVQ_Geothermics* Geothermics() const { return GetObjectAs<TVClass_SVQ_Geothermics>(5); }
};
