// Every layout refuses a document without products: "Não há produtos para
// imprimir!", the silent abort, no page text and no batch stamped.
#include "CertificadoFixture.h"
#include "TextosSemProdutos.h"
#include "support/CaseName.h"

#include "printing/U_ImpressaoAvulsa.h"
#include "printing/U_ImpressaoCasmiro.h"
#include "printing/U_ImpressaoCompacta.h"
#include "printing/U_ImpressaoCompactaRodapes.h"
#include "printing/U_ImpressaoFaxil.h"
#include "printing/U_ImpressaoGaldeco.h"
#include "printing/U_ImpressaoNorvado.h"
#include "printing/U_ImpressaoOltiva.h"
#include "printing/U_ImpressaoPellari.h"

#include "data/Param.h"
#include "data/Query.h"
#include "rdprint/RDprint.h"
#include "rtl/Exceptions.h"
#include "vcl/DBGrid.h"

#include <gtest/gtest.h>

using namespace kalder2::printing;
using certtest::CertificadoTest;

namespace {

// A row sets either Rotina or Avulsa and leaves the other null; the test branches on Avulsa, so a
// row with both would run only the stand-alone routine.
struct MembroSemProdutos
{
    const char* name;
    void (*Rotina)(TCertificadoInspecao**) = nullptr;
    void (*Avulsa)(TCertificadoInspecaoAvulsa**) = nullptr;
    bool Grade = false; // the layout prints the orders selected in the grid
};

// The values are positional: a grid layout has to give nullptr for Avulsa before it can set Grade
// to true, as norvado_norte_certificado and galdeco_guia do.
const MembroSemProdutos Membros[] = {
    {"rustel_certificado", impressao_certificado_sanitario_rustel},
    {"rustel_guia", ImpressaoGuiaTransitoRustel},
    {"tobrel_certificado", impressao_certificado_sanitario_tobrelbeef},
    {"tobrel_guia", impressao_guia_transito_tobrelbeef},
    {"quirana_certificado", impressao_certificado_sanitario_quirana_alimentos},
    {"quirana_guia", impressao_guia_transito_quirana_alimentos},
    {"derrano_certificado", impressao_certificado_sanitario_derrano},
    {"derrano_guia", impressao_guia_transito_derrano},
    {"ilvetta_cravelia_guia", impressao_guia_transito_ilvetta_cravelia},
    {"muravi_certificado", impressao_certificado_sanitario_muravi},
    {"muravi_guia", impressao_guia_transito_muravi},
    {"ilvetta_guia", ImpressaoGuiaTransitoIlvetta},
    {"brenzal_guia", impressao_guia_transito_brenzal},
    {"norvado_certificado", impressao_certificado_sanitario_norvado},
    {"norvado_guia", impressao_guia_transito_norvado},
    {"norvado_norte_certificado", impressao_certificado_sanitario_norvadonorte, nullptr, true},
    {"norvado_norte_guia", impressao_guia_transito_norvadonorte},
    {"galdeco_certificado", impressao_certificado_sanitario_galdeco},
    {"galdeco_guia", impressao_guia_transito_galdecobeef, nullptr, true},
    {"faxil_certificado", impressao_certificado_sanitario_faxil},
    {"casmiro_certificado", impressao_certificado_sanitario_casmiro},
    {"casmiro_guia", impressao_guia_transito_casmiro},
    {"casmiro_para_certificado", impressao_certificado_sanitario_casmiro_para},
    {"casmiro_para_guia", impressao_guia_transito_casmiro_para},
    {"oltiva_guia", impressao_guia_transito_oltiva},
    {"pellari_guia", impressao_guia_transito_pellari},
    {"avulso_guia", nullptr, impressao_guia_transito_avulso_galdeco},
    {"avulso_certificado", nullptr, impressao_certificado_sanitario_avulso_galdeco},
};

// A page counts as blank while its last used line is 0. A printer with no pages at all also
// passes, so this says that nothing was written, not that a job was opened.
bool SemTexto(const rdprint::TRDprint& Impressora)
{
    for (const rdprint::TPagina& pagina : Impressora.Paginas()) {
        if (pagina.UltimaLinha() > 0)
            return false;
    }
    return true;
}

class SemProdutosTest : public CertificadoTest, public testing::WithParamInterface<MembroSemProdutos>
{
};

TEST_P(SemProdutosTest, AnEmptyReportIsRefusedBeforeAnythingIsPrintedOrStamped)
{
    // One body serves both kinds of routine. The rows differ only in how the routine is called,
    // which message is due and whether the grid must be prepared first.
    const MembroSemProdutos& m = GetParam();
    // The order's only invoice is cancelled: the statements of the layouts find no product.
    exec(conn(), "UPDATE vorta_mat.nota_saida SET situacao = 'C'");
    AbreRDprint2();
    Relatorio({});
    // A grid layout takes its orders from the selected rows, so the query needs its load list
    // number before it opens, and the row can be selected only once the query is open.
    if (m.Grade) {
        Janela().Q_Pedidos->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsInteger(7);
        Janela().Q_Pedidos->Open();
        Janela().DBGrid2->SelectRow(0, true);
    }
    // The message is scripted before the call because the routine shows it while running. The
    // longer text starts with the same sentence as the short one, then says why the orders have no
    // products.
    Ui().ExpectMessage(m.Avulsa ? certtest::kSemProdutos : certtest::kSemProdutosPedidos);
    if (m.Avulsa) {
        host::TF_CertificadoInspecaoAvulsa& avulsa = Avulsa();
        // Closing and opening again makes the query read its rows afresh, after the changes made
        // above.
        avulsa.Q_Certificado_Avulsa->Close();
        avulsa.Q_Certificado_Avulsa->Open();
        // The routines take the address of the window variable, not the window, so a local pointer
        // is needed to point at.
        TCertificadoInspecaoAvulsa* variavel = &avulsa;
        EXPECT_THROW(m.Avulsa(&variavel), rtl::EAbort);
        EXPECT_TRUE(SemTexto(*avulsa.RDprint1));
    } else {
        EXPECT_THROW(Imprime(m.Rotina), rtl::EAbort);
    }
    // Both printers of the main window are checked for the stand-alone routines too, so text sent
    // to the wrong window's printer would also fail the test.
    EXPECT_TRUE(SemTexto(*Janela().RDprint1));
    EXPECT_TRUE(SemTexto(*Janela().RDprint2));
    // "-/-" stands for a batch with neither document type nor number, so a stamp written before
    // the refusal would show here.
    EXPECT_EQ(Lote(1), "-/-");
    EXPECT_EQ(Lote(2), "-/-");
}

INSTANTIATE_TEST_SUITE_P(Membros, SemProdutosTest, testing::ValuesIn(Membros), testsupport::CaseName());

} // namespace
