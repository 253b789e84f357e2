#pragma once

#include "rtl/DateTime.h"

#include <libpq-fe.h>

#include <memory>
#include <string>
#include <vector>

namespace kalder2 {
class TF_DigitacaoPedido;
}
namespace vcl {
class ScriptedUiDriver;
class TApplication;
} // namespace vcl
namespace data {
class TDatabase;
}

namespace benchsupport {

// The order list open on a period over a benchmark database, as a
// workstation has it: the application with a scripted driver that reports
// what it did not expect on stderr, the library's database on the
// benchmark's own connection. `preparo` runs on the connection first (the
// company, the server's clock...). An error a window raises is kept in `falha`.
class OrderListSession
{
public:
    OrderListSession(const std::string& dbname, const std::vector<std::string>& preparo,
        rtl::TDateTime inicio, rtl::TDateTime fim);
    ~OrderListSession();
    OrderListSession(const OrderListSession&) = delete;
    OrderListSession& operator=(const OrderListSession&) = delete;

    // The list's "Localizar".
    void Pesquisa();

    PGconn* conn;
    std::unique_ptr<vcl::TApplication> app;
    vcl::ScriptedUiDriver* driver = nullptr;
    data::TDatabase* database = nullptr;
    kalder2::TF_DigitacaoPedido* lista = nullptr;
    std::string falha;
};

} // namespace benchsupport
