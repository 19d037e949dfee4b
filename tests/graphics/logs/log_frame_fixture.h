#pragma once
// The fixture of the data-sequence tests: a stored borehole in the log frame with a
// data-sequence element. Included by one source of each test program.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/objects/object_fixture.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "graphics/logs/log_frame.h"
#include "graphics/logs/elements/draw_data_sequence.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

// A stored borehole "BOR" bound to such a frame, with a data-sequence element in it.
class DataSeqInFrame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override {
    Defs = object_test::MakeDefinitions();
    Stored = TVClass_VardokObject::Empty_Create();
    Stored->RUNTIME_Initialisation(QStringLiteral("PRJ001"), 12, Defs.get(), QStringLiteral("BOR"));
    Loaded = TVClass_LoadedVardokObject::CreateRoot();
    Loaded->LoadedObject = Stored.get();
    Loaded->HoldVardokObjectInstance = false;
    Frame = AddKind<TLogFrame>(Graphic->GetGraphicObjects(), VLOT_SObjectFrame, QStringLiteral("frame"),
                               QRect(0, 0, 2000, 2900));
    Frame->ProjectID = QStringLiteral("PRJ001");
    Frame->ObjectIDs = {Stored->GetParams()->INVID()};
    Frame->Objects = {Loaded.get()};
    Element = dynamic_cast<TVClass_DrawDataSequence*>(Frame->GetGroupObjects()->AddClassToCollection(138));
    Element->Basic()->SetLayer(1);
    Frame->Scale->SetAutoRange(true);
  }
  void TearDown() override { Loaded->LoadedObject = nullptr; }
  // A stored data sequence of the borehole, made as the editor makes one: rows of
  // depth and value text.
  void AddSequence(const QString& AName, const std::vector<std::pair<double, QString>>& ARows) {
    TVClass_Table* t = Stored->DATASEQ_CreateNew(AName);
    for (const auto& [depth, value] : ARows) {
      TVClass_Record* r = t->AppendObjectRecord();
      r->SetValue(3, QString::number(depth));
      r->SetValue(4, value);
    }
  }

  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_VardokObject> Stored;
  std::unique_ptr<TVClass_LoadedVardokObject> Loaded;
  TLogFrame* Frame = nullptr;
  TVClass_DrawDataSequence* Element = nullptr;
};
