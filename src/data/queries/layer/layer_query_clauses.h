#pragma once
// Clauses of a layer query: one test whether the SEP3 text of one layer field holds
// a code matching a search definition, optionally restricted by its position in the
// code tree, by transitions and enumerations and by attributes.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "data/queries/layer/layer_query_types.h"
#include "framework/persistent/tv_vardok.h"

class TVardokTreeSEP3;
class TVClass_VardokTreeNode;
class TVClass_Dictionary;
class TVClass_Record;
class TVClass_TableStructure;

// A search definition: comma-separated search texts ("INTREE(...)" parts name code
// subtrees), quantities and code characters.
class TVClass_SVQ_SearchDef : public TV_Vardok {
  VARDOK_CLASS(TVClass_SVQ_SearchDef, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_SVQ_SearchDef)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;

  QString SingleDef() const { return GetPVString(1); }
  void SetSingleDef(const QString& V) { SetPVString(1, V); }
  QString SingleQuant() const { return GetPVString(2); }
  void SetSingleQuant(const QString& V) { SetPVString(2, V); }
  QString SingleFZ() const { return GetPVString(3); }
  void SetSingleFZ(const QString& V) { SetPVString(3, V); }

  bool DefIsEmpty() const { return SingleDef().isEmpty(); }
  // Rebuilds the three lists from the texts.
  void Prepare();

  // Run-time, valid after Prepare.
  QStringList ListDef;
  QStringList ListQuant;
  QStringList ListFZ;

 private:
  // The texts the lists were made from: a query prepares its clauses for every object.
  bool FPrepared = false;
  QString FPreparedDef, FPreparedQuant, FPreparedFZ;
};

class TVClass_SVQ_ClauselTreePos : public TV_Vardok {
  VARDOK_CLASS(TVClass_SVQ_ClauselTreePos, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_SVQ_ClauselTreePos)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(6371); }
  QString GetUserClassName() const override { return GetMsgText(2040); }
  qint32 GetImageIndex() const override { return 221; }

  TSVQ_CodePosTree ClauselTreePosition() const { return static_cast<TSVQ_CodePosTree>(GetPVByte(1)); }
  void SetClauselTreePosition(TSVQ_CodePosTree V) { SetPVByte(1, V); }
};

class TVClass_SVQ_ClauselTransition : public TV_Vardok {
  VARDOK_CLASS(TVClass_SVQ_ClauselTransition, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(6375); }
  QString GetUserClassName() const override { return GetMsgText(2813); }
  qint32 GetImageIndex() const override { return 325; }
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  TSVQ_CodePosMain ClauselTransition() const { return static_cast<TSVQ_CodePosMain>(GetPVByte(1)); }
  void SetClauselTransition(TSVQ_CodePosMain V) { SetPVByte(1, V); }
  bool AllowTransition() const { return GetPVBoolean(2); }
  void SetAllowTransition(bool V) { SetPVBoolean(2, V); }
  bool AllowSequence() const { return GetPVBoolean(3); }
  void SetAllowSequence(bool V) { SetPVBoolean(3, V); }
  TVClass_SVQ_SearchDef* ClauselMainMust() const { return GetObjectAs<TVClass_SVQ_SearchDef>(4); }
  TSVQ_CodePosOnlyExcl ClauselMainOE() const { return static_cast<TSVQ_CodePosOnlyExcl>(GetPVByte(5)); }
  void SetClauselMainOE(TSVQ_CodePosOnlyExcl V) { SetPVByte(5, V); }
  TVClass_SVQ_SearchDef* ClauselMainOEDef() const { return GetObjectAs<TVClass_SVQ_SearchDef>(6); }
};

class TVClass_SVQ_ClauselAttributes : public TV_Vardok {
  VARDOK_CLASS(TVClass_SVQ_ClauselAttributes, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(6379); }
  QString GetUserClassName() const override { return GetMsgText(2814); }
  qint32 GetImageIndex() const override { return 326; }
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  TSVQ_CodePosAttr ClauselAttributes() const { return static_cast<TSVQ_CodePosAttr>(GetPVByte(1)); }
  void SetClauselAttributes(TSVQ_CodePosAttr V) { SetPVByte(1, V); }
  TVClass_SVQ_SearchDef* ClauselAttrMust() const { return GetObjectAs<TVClass_SVQ_SearchDef>(2); }
  TSVQ_CodePosOnlyExcl ClauselAttrOE() const { return static_cast<TSVQ_CodePosOnlyExcl>(GetPVByte(3)); }
  void SetClauselAttrOE(TSVQ_CodePosOnlyExcl V) { SetPVByte(3, V); }
  TVClass_SVQ_SearchDef* ClauselAttrOEDef() const { return GetObjectAs<TVClass_SVQ_SearchDef>(4); }
};

class TVClass_SVQ_Clausel : public TV_Vardok {
  VARDOK_CLASS(TVClass_SVQ_Clausel, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void InitHelp() override { SetHelpClassID(6364); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 322; }
  void AfterAddCollectionItem() override;
  void AfterUserAddCollectionItem() override;
  void TreeViewUI_CreateChildNodes() override;
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  quint16 ClauselID() const { return GetPVWord16(1); }
  void SetClauselID(quint16 V) { SetPVWord16(1, V); }
  QString ClauselName() const { return GetPVString(2); }
  void SetClauselName(const QString& V) { SetPVString(2, V); }
  QString ClauselField() const { return GetPVString(3); }
  void SetClauselField(const QString& V) { SetPVString(3, V); }
  TVClass_SVQ_SearchDef* ClauselDef() const { return GetObjectAs<TVClass_SVQ_SearchDef>(4); }
  TVClass_SVQ_ClauselTreePos* ClauselTreePos() const { return GetObjectAs<TVClass_SVQ_ClauselTreePos>(5); }
  TVClass_SVQ_ClauselTransition* ClauselTransition() const {
    return GetObjectAs<TVClass_SVQ_ClauselTransition>(6);
  }
  TVClass_SVQ_ClauselAttributes* ClauselAttributes() const {
    return GetObjectAs<TVClass_SVQ_ClauselAttributes>(7);
  }

  bool DefIsEmpty() const { return ClauselDef()->DefIsEmpty(); }
  // Prepares the five search definitions.
  void Prepare();
  // The clause test on one field text; without RebuildTree the tree of the previous
  // call is tested again.
  bool ClauselTrue(TVardokTreeSEP3* TheSEP3Tree, const QString& FieldDict, const QString& FieldInh, bool RebuildTree);
  // The index of the first line of ClauselDefs whose search definition matches the
  // field of the record; -1 when none does.
  qint32 ExecuteSingleClausel(const TVClass_Record* ARecord, const TVClass_TableStructure* ATabStruct,
                              const QString& AClauselField, const QStringList& ClauselDefs);

  // Run-time, filled by the record evaluation.
  qint32 FieldNr = -1;
  QString FieldDict;
  qint32 ParamIdx = -1;

 private:
  bool PositionOK(const TVClass_VardokTreeNode* ANode) const;
  bool TransitionOK(TVardokTreeSEP3* ATree, TVClass_VardokTreeNode* ANode, const TVClass_Dictionary* ADict) const;
  bool AttributesOK(TVardokTreeSEP3* ATree, TVClass_VardokTreeNode* ANode, const TVClass_Dictionary* ADict) const;
};

class TVClass_SVQ_Clausels : public TV_Vardok {
  VARDOK_CLASS(TVClass_SVQ_Clausels, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(4085); }
  qint32 GetImageIndex() const override { return 322; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  bool CanDeleteCollectionItem(TV_Vardok* Item, QString& MessageText) override;

  TVClass_SVQ_Clausel* Item(qint32 Index) const {
    return dynamic_cast<TVClass_SVQ_Clausel*>(CollectionItemClass(Index));
  }
  void Prepare();
};

// The clause outcomes of each distinct field text, kept over the records and objects
// of a query while its clauses and their dictionaries stay as they were: layer tables
// repeat their descriptions, and building a code tree and resolving its codes costs
// far more than finding the text again. Bounded: past MaxTexts texts it starts over.
class TSVQ_ClauseOutcomes {
 public:
  static constexpr size_t MaxTexts = 16384;
  TSVQ_ClauseOutcomes();
  ~TSVQ_ClauseOutcomes();
  TSVQ_ClauseOutcomes(const TSVQ_ClauseOutcomes&) = delete;
  TSVQ_ClauseOutcomes& operator=(const TSVQ_ClauseOutcomes&) = delete;

  // Forgets every outcome when a clause's prepared definition changed or a dictionary
  // seen so far is now another one (or gone). Call after the clauses' Prepare. A
  // dictionary edited in place while loaded keeps its outcomes until the query's next load.
  void Validate(const TVClass_SVQ_Clausels* AClausels);
  // What Validate checks of the dictionaries alone, for clauses known not to have changed
  // since it last ran.
  void ValidateDictionaries();
  // The outcome of the clause on the field text of the dictionary, as ClauselTrue
  // gives it; a text is parsed once, for all clauses on it. AClauseID is the clause's
  // id when the caller has read it already.
  bool Holds(TVClass_SVQ_Clausel* AClause, const QString& ADict, const QString& AText);
  bool Holds(TVClass_SVQ_Clausel* AClause, quint16 AClauseID, const QString& ADict, const QString& AText);

 private:
  using TRow = std::vector<qint8>;  // by clause id: -1 not yet tested, else 0 or 1
  struct TDictTexts {
    const TVClass_Dictionary* Dictionary = nullptr;
    qint32 CodeCount = 0;  // a dictionary loaded anew may get the old one's address
    std::unordered_map<QString, TRow> Texts;
  };
  std::unordered_map<QString, TDictTexts> FDicts;
  size_t FTextCount = 0;
  // Everything a clause's test reads besides the text and the dictionary.
  struct TClauseState {
    quint16 ID = 0;
    std::array<quint8, 8> Settings{};
    std::array<QStringList, 15> Lists;
    bool operator==(const TClauseState&) const = default;
  };
  std::vector<TClauseState> FClauses;
  std::vector<TClauseState> FReading;  // kept to spare an allocation per run
  // The tree of the text last parsed and its key.
  std::unique_ptr<TVardokTreeSEP3> FTree;
  const TRow* FTreeRow = nullptr;
  // The row of the dictionary and text last asked for: the clauses on one field ask in
  // turn. Held copies keep their data, so the same data address is the same text. The
  // texts of the dictionary last asked for: the records of a table ask for one.
  QString FLastDict, FLastText;
  TRow* FLastRow = nullptr;
  TDictTexts* FLastDictTexts = nullptr;
  void Clear();
  // The row of the text, made when new.
  TRow& Row(const QString& ADict, const QString& AText);
  static qint32 CodeCount(const TVClass_Dictionary* ADictionary);
};

// Orders clauses by their field index.
class TSVQ_ClauselComparer {
 public:
  static int Compare(const TVClass_SVQ_Clausel* Left, const TVClass_SVQ_Clausel* Right) {
    return Left->FieldNr < Right->FieldNr ? -1 : Left->FieldNr > Right->FieldNr ? 1 : 0;
  }
};

// Shared rules of the id-carrying collection items and their collections.
namespace svq_detail {
// The lowest positive id no sibling holds goes into property 1.
void AllocateItemID(TV_Vardok* AItem);
// A duplicated item keeps its id while no sibling holds it.
void KeepOrReplaceItemID(TV_Vardok* AItem);
// Frame options, item class and hint of the layer-query collections.
void CollectionInfo(TCollectionOptions& CollectionOptions, TV_VardokClass AItemClass);
// Asks the owning layer query whether the item may be deleted; true without one.
bool AskQueryCanDelete(const TV_Vardok* ACollection, TV_Vardok* AItem, QString& MessageText);
// Asks the owning layer query to validate; true without one.
bool AskQueryIsValid(const TV_Vardok* AObject, TV_Vardok* AClass, TTV_ValidInfo* ValidInfo);
// Stores the message text and answers false.
bool Invalid(TTV_ValidInfo* ValidInfo, quint16 AMessage);
// Name, " [", id, "]" of every item.
void AppendOperationLines(const TV_Vardok* ACollection, QStringList& List);
}  // namespace svq_detail
