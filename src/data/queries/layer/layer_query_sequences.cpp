// Profile types: runs of packet occurrences that match a sequence of packets (0 for
// any packets in between), with depth and ground-water conditions, become one
// sequence entry with its storey number.

#include "core/real_numbers.h"
#include "core/vardok_error.h"
#include "data/queries/layer/layer_query.h"
#include "data/queries/layer/layer_query_run_support.h"
#include "model/dictionaries/id_list.h"

using namespace svq_run;

namespace {

// The number of remaining entries from the first on that the sequence's packet list
// matches; 0 when it does not match.
qint32 MatchLength(const TVClass_SVQ_Folge& AFolge, const TSVO_QSchichten& ARemaining,
                   const TVardokObjectLayerQueryInfo& AInfo) {
  const TVClass_IDList* list = AFolge.PaketList();
  const qint32 count = ARemaining.Schichten.Count();
  auto paketAt = [&](qint32 j) { return qint32(ARemaining.Schichten.At(j)->MSchicht.PaketID); };
  qint32 j = 0;
  for (qint32 k = 0; k < list->Count(); ++k) {
    if (j >= count) return 0;
    const qint32 id = list->GetID(k);
    if (id != 0) {
      if (paketAt(j) != id) return 0;
      ++j;
      continue;
    }
    // The wildcard takes nothing when the next packet follows at once; else it skips
    // the packets foreign to the sequence (an entry without packet stops it: 0 is listed).
    if (k + 1 < list->Count() && paketAt(j) == qint32(list->GetID(k + 1))) continue;
    while (j < count && !list->HasID(paketAt(j))) ++j;
  }
  if (j == 0) return 0;
  const TVClass_SVQ_FolgeDepth* depth = AFolge.FolgeDepth();
  const TSVQ_GrundWasser water = AFolge.FolgeGroundWater()->GroundWater();
  const double a = ARemaining.Schichten.At(0)->MSchicht.HG;
  const double b = ARemaining.Schichten.At(j - 1)->MSchicht.LG;
  auto within = [&](double x) {
    return CompareReals(depth->TiefeMin(), x) <= 0 && CompareReals(x, depth->TiefeMax()) <= 0;
  };
  if (depth->TiefenCheck()) {
    const TSVQ_FolgenTiefe range = depth->TiefenBereich();
    if (range != qlf_end && !within(a)) return 0;
    if (range != qlf_begin && !within(b)) return 0;
  }
  // The stored level is used as it stands, also when none is known.
  const double level = AInfo.GroundWaterLevel;
  switch (water) {
    case qlw_oben:
      if (CompareReals(b, level) > 0) return 0;
      break;
    case qlw_unten:
      if (CompareReals(a, level) < 0) return 0;
      break;
    case qlw_zwischen:
      if (CompareReals(level, a) < 0 || CompareReals(level, b) > 0) return 0;
      break;
    default:
      break;
  }
  return j;
}

// The first entry and the next AMatched - 1 become one entry of the sequence.
void AssignFolge(TVClass_SVQ_Folge& AFolge, qint32 AMatched, TSVO_QSchichten& ARemaining, TSVO_QSchichten& ABuilt) {
  std::unique_ptr<TSVO_QMSchicht> e = TakeFirst(ARemaining);
  e->MSchicht.FolgeID = AFolge.FolgeID();
  e->MSchicht.StockNr = ++AFolge.ActStockNr;
  for (qint32 i = 1; i < AMatched; ++i) AbsorbEntry(*e, *TakeFirst(ARemaining), false);
  ABuilt.Schichten.Add(std::move(e));
}

void MatchFolge(const TVClass_SVQ_LayerQuery& AQuery, const TVClass_IDList& AFolgeIDs, TSVO_QSchichten& ARemaining,
                TSVO_QSchichten& ABuilt) {
  if (ARemaining.Schichten.At(0)->MSchicht.PaketID != 0) {
    for (qint32 i = 0; i < AFolgeIDs.Count(); ++i) {
      TVClass_SVQ_Folge* f = AQuery.FindFolge(AFolgeIDs.GetID(i));
      if (!f) throw EVardokError::CreateStr(QStringLiteral("IGECLFLGID"));
      if (const qint32 matched = MatchLength(*f, ARemaining, AQuery.FVardokObjectInfo); matched > 0) {
        AssignFolge(*f, matched, ARemaining, ABuilt);
        return;
      }
    }
  }
  ABuilt.Schichten.Add(TakeFirst(ARemaining));
}

// Occurrences whose storey the sequence does not allow lose their sequence.
void ApplyFolgeStockwerke(const TVClass_SVQ_LayerQuery& AQuery, TSVO_QSchichten& AResult) {
  for (const auto& e : AResult.Schichten) {
    const TVClass_SVQ_Folge* f = e->MSchicht.FolgeID != 0 ? AQuery.FindFolge(e->MSchicht.FolgeID) : nullptr;
    if (f && StoreyRefused(f->FolgeStockwerk(), e->MSchicht.StockNr)) e->MSchicht.FolgeID = 0;
  }
}

// Neighbouring entries without sequence become one; occurrences of a sequence stay apart.
void MergeUnassignedFolgen(TSVO_QSchichten& AResult) {
  MergeNeighbours(AResult, false, [](const TSVO_QSSchicht& AKept, const TSVO_QSSchicht& ANext) {
    return AKept.FolgeID == 0 && ANext.FolgeID == 0;
  });
}

}  // namespace

TVClass_SVQ_Operation* TVClass_SVQ_LayerQuery::MakeProfileTypeGeneralisation(qint32 AnID, TVClass_IDList* FolgeIDs) {
  const TVClass_SVQ_Operation* type = FindProfileType(AnID);
  if (!type) return nullptr;
  std::set<qint32> pakete;
  ForEachOperationItem<TVClass_SVQ_Folge>(
      *type, Definitions()->Folgen(), [this](qint32 AnID) { return FindFolge(AnID); },
      [&](const TVClass_SVQ_Folge* f) {
        FolgeIDs->AddID(f->FolgeID());
        for (qint32 k = 0; k < f->PaketList()->Count(); ++k) pakete.insert(f->PaketList()->GetID(k));
      });
  return AddTemporaryOperation(Execute()->Generalisations(), pakete);
}

TSVQ_ClassError TVClass_SVQ_LayerQuery::ProfileLayerTable(qint32 AnID, TVClass_Table* Table, bool UseRange,
                                                          double Von, double Bis, bool Auto,
                                                          TSVO_QSchichten& Result) {
  if (!FindProfileType(AnID)) return vlqce_opid;
  FVardokObjectInfo.ResolveGroundWaterLevel();
  const TVClass_SVQ_Folgen* folgen = Definitions()->Folgen();
  for (qint32 i = 0; i < folgen->Count(); ++i)
    if (TVClass_SVQ_Folge* f = folgen->Item(i)) f->ActStockNr = 0;
  auto folgeIDs = TVClass_IDList::CreateRoot();
  TVClass_SVQ_Operation* g = MakeProfileTypeGeneralisation(AnID, folgeIDs.get());
  if (!g) return vlqce_opid;
  TSVQ_ClassError code;
  {
    const TTemporaryOperation temporary(g);
    code = GeneraliseLayerTable(g->OperationID(), Table, UseRange, Von, Bis, Auto, Result);
  }
  if ((code != vlqce_OK && code != vlqce_calc) || Result.Schichten.Count() == 0) return code;
  TSVO_QSchichten built;
  while (Result.Schichten.Count() > 0) MatchFolge(*this, *folgeIDs, Result, built);
  Result.AddFrom(built);
  ApplyFolgeStockwerke(*this, Result);
  MergeUnassignedFolgen(Result);
  return code;
}
