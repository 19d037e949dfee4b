/*
 * Prepares a small layer table and a query on it, so that a test just adds rows, runs the query
 * and checks which classes apply. SetUp goes from type definitions to an object, from the object
 * to its table, and then builds the query: clauses first, classes that refer to them by number
 * next, and the classification that lists the classes last. Tests call AddLayer for the rows, then
 * Classify, and can reduce a result layer to its matching class ids with TrueIDs.
 */
#pragma once
// A borehole type "LAY" whose layer table has components, a coded field PETRO and a
// number WATER, created through the stored-object operations, with a layer query of
// three clauses (G, fS, %S), four layer classifications and one classification.

#include <gtest/gtest.h>

#include <QList>

#include "data/objects/vardok_object.h"
#include "data/queries/layer/layer_query.h"
#include "drawing/graphic_sign.h"
#include "model/dictionaries/id_list.h"
#include "model/grounddescriptions/sep3_fixture.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "object_fixture.h"


// Readable failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace layer_query_test {

inline QString S(const char* t) { return QString::fromUtf8(t); }

using object_test::AddStructure;
using object_test::AddType;

inline void SetIDs(TVClass_IDList* AList, const char* AText) { AList->SetSeparatedIDs(S(AText), u',', false, false); }

// The definition text doubles as the clause's name. The clause's position matters, since class
// definitions such as "$1:" refer to it by number.
inline TVClass_SVQ_Clausel* AddClause(TVClass_SVQ_LayerQuery* Q, const char* AField, const char* ADef) {
  auto* c = Q->Definitions()->Clausels()->AddClassToCollection<TVClass_SVQ_Clausel>();
  c->SetClauselName(S(ADef));
  c->SetClauselField(S(AField));
  c->ClauselDef()->SetSingleDef(S(ADef));
  return c;
}

inline TVClass_SVQ_Layer* AddClass(TVClass_SVQ_LayerQuery* Q, const char* AName, const char* ADef) {
  auto* l = Q->Definitions()->Layers()->AddClassToCollection<TVClass_SVQ_Layer>();
  l->SetLayerName(S(AName));
  l->SetLayerDef(S(ADef));
  // The sign number follows the class id, so class 1 gets 11 and class 4 gets 14, which keeps the
  // signs distinguishable.
  l->LayerSign()->SetVectorSign(S("VARDDEF"), l->LayerID() + 10, 0x0000FF, 0xFFFFFF, 0);
  return l;
}

inline void AddClassification(TVClass_SVQ_LayerQuery* Q, const char* AIDs) {
  auto* o = Q->Execute()->Classifications()->AddClassToCollection<TVClass_SVQ_Operation>();
  o->SetOperationName(S("Classes"));
  SetIDs(o->IDs(), AIDs);
}

// The ids of the true layer classifications of a result layer.
inline QList<int> TrueIDs(const TSVO_QSSchicht& ALayer) {
  // Ids keep the order of the calculated layers; the list is empty when no class is true.
  QList<int> ids;
  for (const auto& c : ALayer.CalcLay.CalculatedLayers)
    if (c.LayerTrue) ids << c.LayerID;
  return ids;
}

// A borehole type "LAY" whose layer table has components, a coded field and a number.
class LayerQueryRunTest : public SEP3Fixture {
 protected:
  void SetUp() override {
    SEP3Fixture::SetUp();
    object_test::InitRegistry();
    Defs = TVClass_ObjectTypeDefinitions::CreateRoot();
    AddStructure(Defs.get(), "LAYHEAD", "LOCHEAD", 1, 1u << 0, "LAY", {"LONGNAME:C:60:0", "ZCOORDB:N:8:2"});
    TVClass_TableStructure* s =
        AddStructure(Defs.get(), "LAYCOMP", "LOCDEPTN", 2, 1u << 8, "LAY", {"PETRO:C:40:0", "WATER:N:8:2"});
    // The field text has no place for a dictionary, so it is attached afterwards, but before the
    // object is initialised from these definitions.
    s->FieldDefs()->FindFieldDef(S("PETRO"))->SetField_Dic(S("S3PETRO"));
    AddType(Defs.get(), "LAY", {"LAYHEAD", "LAYCOMP"});
    Obj = TVClass_VardokObject::Empty_Create();
    Obj->RUNTIME_Initialisation(S("AB12CD"), 17, Defs.get(), S("LAY"));
    Table = Obj->TABLES_TableNeeded(S("LAYCOMP"));

    Query = TVClass_SVQ_LayerQuery::CreateRoot();
    Query->SetObjectTypeDesc(S("LAY"));
    AddClause(Query.get(), "PETRO", "G");   // 1
    AddClause(Query.get(), "PETRO", "fS");  // 2
    AddClause(Query.get(), "PETRO", "%S");  // 3
    AddClass(Query.get(), "Gravel", "$1:");                                    // 1
    AddClass(Query.get(), "Fine sand", "$2:");                                 // 2
    AddClass(Query.get(), "Sand", "$3:");                                      // 3
    // Same definition as class 3; the two differ in the LayerSub setting, so a layer true for one
    // and not the other shows its effect.
    AddClass(Query.get(), "Sand without parts", "$3:")->LayerSearch()->SetLayerSub(qsu_ohne);  // 4
    AddClassification(Query.get(), "1,2,3,4");
  }
  void TearDown() override {
    // Query and object go before the base class cleans up. Defs is not reset here and lives until
    // the fixture is destroyed, so it outlasts the object set up from it.
    Query.reset();
    Obj.reset();
    SEP3Fixture::TearDown();
  }

  // Values are passed as text, depths included, and WATER is set to an empty text unless given.
  TVClass_Record* AddLayer(int AId, int ACount, const char* AFrom, const char* ATo, const char* APetro,
                           const char* AWater = "") {
    TVClass_Record* r = Table->AppendObjectRecord();
    r->SetValue(S("LAYERID"), QString::number(AId));
    r->SetValue(S("LAYERCNTR"), QString::number(ACount));
    r->SetValue(S("DEPTHFROM"), S(AFrom));
    r->SetValue(S("DEPTHTO"), S(ATo));
    r->SetValue(S("PETRO"), S(APetro));
    r->SetValue(S("WATER"), S(AWater));
    return r;
  }

  // Initialises the query with the object's layer information before classifying, on each call, so
  // a test can classify repeatedly. AVon and ABis are handed on together with AUseRange, which is
  // false by default.
  TSVQ_ClassError Classify(TSVO_QSchichten& AResult, bool AUseRange = false, double AVon = 0, double ABis = 0) {
    Query->SVQMain_InitLayerQueryExecute(Obj->SVQ_GetLayerQueryInfo(S("LAYCOMP")));
    return Query->ClassifyLayerTable(1, Table, nullptr, AUseRange, AVon, ABis, false, AResult);
  }

  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_VardokObject> Obj;
  // Obtained from Obj and not owned here; it must not be used once Obj has been reset.
  TVClass_Table* Table = nullptr;
  std::unique_ptr<TVClass_SVQ_LayerQuery> Query;
};

}  // namespace layer_query_test
