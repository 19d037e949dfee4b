#pragma once
// Records handed from one table to another without a copy. A table that only gathers
// records for another (a load, a part of a linked table) gives them away: the record
// objects themselves change tables, so their values are neither copied nor freed.

#include <memory>
#include <vector>

class TVClass_Record;
class TVClass_Table;

// Every record of the table, in order, taken out of it: the table is left without
// records and the caller owns them.
std::vector<std::unique_ptr<TVClass_Record>> TakeRecords(TVClass_Table& ASource);

// The record appended to the table where a new record would go: the table's rows hold
// it from now on, its parent and order key are those of an appended row.
TVClass_Record* AdoptRecord(TVClass_Table& ATarget, std::unique_ptr<TVClass_Record> ARecord);

// Every record of ASource moved to the end of ATarget, in order.
void MoveAllRecords(TVClass_Table& ASource, TVClass_Table& ATarget);
