#pragma once

#include "OrdersFixture.h"

#include <QString>

#include <functional>
#include <string>

namespace data {
class TQuery;
}
namespace kalder2 {
class TF_LiberacaoPreco;
class TF_LiberacaoPrecoDetalhe;
} // namespace kalder2

namespace liberacaotest {

// The order fixture's company, client 1001 (entity 1001), representative 1
// (entity 901), condition 1 and product 1 (code 5001), with what a price
// release reads: table 10 ("100", type 'UN', the client's default) prices
// product 1 at 10.00 (cost 6.00); table 20 ("200", type 'CA', priced by
// quantity) offers condition 1 with a 2 % surcharge at 2 decimals and prices
// product 1 at 20.00 with a 10 % discount and the quantity bands up to 100
// (-0.20) and up to 500 (-0.50); product 2 (code 5002) is priced nowhere.
// The configuration's billing method is "METODO_M" unless a test sets
// another. The user holds no band and no out-of-band right.
class LiberacaoTest : public orderstest::OrdersTest
{
protected:
    using Editor = std::function<void(kalder2::TF_LiberacaoPrecoDetalhe&, data::TQuery&)>;

    void SetUp() override;
    void TearDown() override;

    // The hidden list of company 1, created and reloaded the first time.
    kalder2::TF_LiberacaoPreco& Lista();
    // The editor on a new release, or on the stored release `id` of the list.
    void Nova(const Editor& editor);
    void Altera(double id, const Editor& editor);

    // What the user does in the editor: a value typed into a field and the
    // field left (its exit runs as the window system runs it).
    void Digita(kalder2::TF_LiberacaoPrecoDetalhe& d, const char* campo, const QString& valor,
        void (kalder2::TF_LiberacaoPrecoDetalhe::*saida)(vcl::TObject*));
    // Representative 901, client 1001, the table and product 5001 typed in
    // turn, each field left; the released price is the test's.
    void Preenche(kalder2::TF_LiberacaoPrecoDetalhe& d, const QString& tabela);
    void Grava(kalder2::TF_LiberacaoPrecoDetalhe& d);
    // Leaves without saving, answering No to the save question.
    void Descarta(kalder2::TF_LiberacaoPrecoDetalhe& d);

    // A band of the current user.
    void Faixa(int id, double minimo, double maximo, const char* tipo);
    void PermiteForaDaFaixa(bool permite);
    // A stored release of company 1: client 1001, representative 1, product 1.
    void Liberacao(int id, int tabela, double anterior, double liberado, const std::string& vencimento,
        const std::string& item = "NULL");
    std::string Coluna(int id, const std::string& coluna)
    {
        return scalar("SELECT " + coluna
            + " FROM vorta_ven.liberacao_preco WHERE id_liberacao_preco = " + std::to_string(id));
    }
    std::string Quantas() { return scalar("SELECT count(*) FROM vorta_ven.liberacao_preco"); }

private:
    kalder2::TF_LiberacaoPreco* lista_ = nullptr;
};

} // namespace liberacaotest
