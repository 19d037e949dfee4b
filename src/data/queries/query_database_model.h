#pragma once
// The query model as the databases see it for default and system queries.

#include <memory>

class IDatabaseQueryModel;

std::unique_ptr<IDatabaseQueryModel> CreateDatabaseQueryModel();
