#pragma once

#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include "data/DataSource.h"
#include "data/Database.h"
#include "data/Query.h"
#include "data/UpdateSQL.h"
#include "vcl/Form.h"

#include <memory>

namespace vcldbtest {

// A window of a scripted application with the database "Data_Base" on the
// test's connection, over two tables:
//   public.produto (codigo integer primary key, nome varchar(40), grupo varchar(10),
//                   preco numeric(12,2), ativo varchar(1), validade date, qtde numeric,
//                   seleciona integer, obs text)
//     1 'Arroz'  'GRAOS'   12.50 'S' 2024-03-05 10   0 'tipo 1'
//     2 'Feijão' 'GRAOS'    7.25 'N' NULL       5    0 NULL
//     3 'Café'   'BEBIDAS' 18.90 'S' 2024-01-31 NULL 0 NULL
//     4 'Açúcar' 'DOCES'    4.10 'S' 2024-06-01 20   0 NULL
//     5 'Chá'    'BEBIDAS' NULL  NULL NULL      3    0 NULL
//   public.grupo (codigo varchar(10) primary key, descricao varchar(30))
//     'BEBIDAS' 'Bebidas', 'DOCES' 'Doces', 'GRAOS' 'Grãos'
class DbControlsTest : public testsupport::DatabaseTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A query of the window on "Data_Base".
    data::TQuery* Query(const QString& sql);
    // The products by code, with cached updates written back through an update object.
    data::TQuery* Produtos();
    data::TDataSource* Source(data::TDataSet* dataSet);
    // Shows the window (the scripted driver follows only the layer's own focus calls).
    void ShowForm();
    // What the database holds, through another session after the save was committed.
    std::string Stored(const std::string& sql) { return scalar(sql); }

    std::unique_ptr<testsupport::ScriptedUi> ui_;
    vcl::TForm* form_ = nullptr;
    data::TDatabase* database_ = nullptr;
};

} // namespace vcldbtest
