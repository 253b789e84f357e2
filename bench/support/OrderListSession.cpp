/*
 * Opens the order window on a given period in the constructor and takes it down in the destructor.
 * The preparatory statements run before the window exists, on the same connection its database
 * component then receives, and Pesquisa calls the search button's handler directly.
 */
#include "OrderListSession.h"

#include "BenchDatabase.h"

#include "orders/U_DigitacaoPedido.h"

#include "data/Database.h"
#include "vcl/Application.h"
#include "vcl/ComboBox.h"
#include "vcl/DataModule.h"
#include "vcl/DateTimePicker.h"
#include "vcl/ScriptedUiDriver.h"
#include "vcl/SpeedButton.h"

#include <cstdio>

namespace benchsupport {

OrderListSession::OrderListSession(const std::string& dbname, const std::vector<std::string>& preparo,
    rtl::TDateTime inicio, rtl::TDateTime fim)
    : conn(Connect(dbname))
    , app(std::make_unique<vcl::TApplication>())
{
    driver = new vcl::ScriptedUiDriver;
    driver->SetFailureHandler([](const QString& what) { std::fprintf(stderr, "%s\n", qPrintable(what)); });
    // The application takes ownership of the driver; the member only points to it.
    app->SetDriver(std::unique_ptr<vcl::UiDriver>(driver));
    app->OnException = [this](vcl::TObject*, const rtl::Exception& e) { falha = e.Message().toStdString(); };
    for (const std::string& sql : preparo)
        Run(conn, sql);
    auto* modulo = new vcl::TDataModule(app.get());
    modulo->SetName(QStringLiteral("DataModule_Library"));
    database = new data::TDatabase(modulo);
    database->SetDatabaseName(QStringLiteral("Data_Base"));
    database->SetHandle(conn);
    lista = new kalder2::TF_DigitacaoPedido(app.get());
    lista->Show();
    lista->ComboPeriodo->SetItemIndex(6);
    lista->Data->SetDateTime(inicio);
    lista->DataFinal->SetDateTime(fim);
}

OrderListSession::~OrderListSession()
{
    // The window goes before its database loses the handle, and the connection is closed last,
    // when neither uses it.
    delete lista;
    database->SetHandle(nullptr);
    app.reset();
    PQfinish(conn);
}

void OrderListSession::Pesquisa()
{
    lista->B_LocalizaClick(lista->B_Localiza);
}

} // namespace benchsupport
