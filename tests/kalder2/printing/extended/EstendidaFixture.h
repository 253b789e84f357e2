#pragma once

#include "JanelaDupla.h"

#include "support/LibraryFixture.h"

#include <QString>

#include <vector>

namespace certtest {

// One row of the report query: an order's product line. The footer's
// sources hold markers that name them ("<NOTAS>", "<DESTINO>"...).
struct LinhaEstendida
{
    QString Descricao;
    double Peso = 0;
    double Quantidade = 0;
    int Pedido = 1;
    int Produto = 1;
    QString Observacao;
    int Empresa = 1;
    QString Consignatario = QStringLiteral("<CONSIGNATARIO>");
};

// The double of the certificate window on a fresh database with company 1
// (SIF 100, Campo Verde - MT), order 1 with products 1 to 3 (inedible) and
// order 2 with product 1, on load list 7 with their invoices; each order and product has one batch of SIF
// 100, order 1's product 1 one more of SIF 200. RDprint1's job is open on 53 lines of 155 columns; the clocks
// stand at 2026-03-15 10:00.
class EstendidaTest : public testsupport::LibraryTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    vcl::ScriptedUiDriver& Ui() { return driver(); }
    vcl::TApplication& App() { return app(); }
    JanelaDupla& Janela() { return *janela_; }

    // Q_Relatorio opened on these rows, in this order.
    void Relatorio(const std::vector<LinhaEstendida>& Linhas);
    // Rows "PRODUTO 01".. of order 1 and product 1, each with the order's Observacao.
    static std::vector<LinhaEstendida> Linhas(int Quantidade, const QString& Observacao = QString());
    void Comestivel(bool Sim);
    void ImprimeDados(int Valor);
    // Runs a routine with the window's variable, as its export does.
    void Roda(void (*Rotina)(kalder2::printing::TCertificadoInspecao**));

    int Paginas() const;
    QString Pagina(int Indice) const;
    QString Celula(int Pagina, int Linha, int Coluna, int Tamanho) const;
    QString TextoLinha(int Pagina, int Linha) const;
    // Compares with golden/<Nome>.txt; with VELMORO_UPDATE_GOLDEN set it writes the file instead.
    void Dourada(const QString& Nome, const QString& Texto);
    // Type and number of a batch, as the session sees them ("-/-" when unstamped).
    std::string Lote(int Id);

private:
    JanelaDupla* janela_ = nullptr;
};

} // namespace certtest
