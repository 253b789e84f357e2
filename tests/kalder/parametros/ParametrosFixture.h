#pragma once

#include "support/LibraryFixture.h"

#include <QString>

namespace data {
class TFDConnection;
class TFDQuery;
} // namespace data

namespace parametrostest {

// The four companies of support/KalderEmpresas.h and company 5. Warehouse
// 10 belongs to company 1, whose unit has the link "LINK_MATRIZ"; warehouse
// 20 belongs to company 2, whose unit has no link. Account 900 belongs to
// company 1, 910 to company 4 (a stranger), 920 to company 5, of which
// company 2 is a branch.
class ParametrosTest : public testsupport::LibraryTest
{
protected:
    void SetUp() override;

    // The library's own connection, opened ("DBXConnection").
    data::TFDConnection* conexao() { return conexao_; }
    // A query set up as the list window's MainTable, open, its description
    // columns out of the updates.
    data::TFDQuery* MainTable();
    // The MainTable standing on the given company.
    data::TFDQuery* MainTableEm(int empresa);

private:
    data::TFDConnection* conexao_ = nullptr;
};

} // namespace parametrostest
