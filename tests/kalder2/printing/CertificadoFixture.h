#pragma once

#include "host/U_CertificadoInspecao.h"
#include "host/U_CertificadoInspecaoAvulsa.h"

#include "support/FilaFalsa.h"
#include "support/LibraryFixture.h"

#include <QString>

#include <vector>

namespace certtest {

// One product row of the report query; the other columns hold markers that
// name them ("<NOTAS>", "<DESTINO>"...), so a footer shows where each text came from.
struct Linha
{
    QString Descricao;
    double Peso = 0;
    double Quantidade = 0;
    QString Natureza = QStringLiteral("CAIXAS");
    QString Observacao;
    QString Validade; // producao_validade_produto
};

using testsupport::FilaFalsa;

// The certificate window of the host on a fresh database with one company
// (SIF 100), one order on load list 7 with an invoice of one inedible
// product, and two batches of the order's item (SIF 100 and SIF 200); key 0
// holds the order; the job on RDprint1 is open on 53 lines of 155 columns;
// the clocks stand at 2026-03-15.
class CertificadoTest : public testsupport::LibraryTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    vcl::ScriptedUiDriver& Ui() { return driver(); }
    vcl::TApplication& App() { return app(); }
    host::TF_CertificadoInspecao& Janela() { return *janela_; }
    host::TF_CertificadoInspecaoAvulsa& Avulsa();
    FilaFalsa& Fila() { return fila_; }

    // Q_Relatorio opened on these rows.
    void Relatorio(const std::vector<Linha>& Linhas);
    static std::vector<Linha> Linhas(int Quantidade);
    // Tamanho letters, "a" to "z" over again: a piece shows where it was cut.
    static QString Alfabeto(int Tamanho);
    // A page of RDprint1 (from 0) as text, and the text of a cell run.
    QString Pagina(int Indice) const;
    int Paginas() const;
    QString Celula(int Pagina, int Linha, int Coluna, int Tamanho) const;
    // Compares with golden/<Nome>.txt; with VELMORO_UPDATE_GOLDEN set it writes the file instead.
    void Dourada(const QString& Nome, const QString& Texto);
    // The document type and number of batch 1 (SIF 100) and batch 2 (SIF 200), as the session sees them.
    std::string Lote(int Id)
    {
        return scalar("SELECT coalesce(tipo_documento,'-') || '/' || coalesce(numero_documento::text,'-') "
                      "FROM vorta_pcp.lote_entrada WHERE id_lote_entrada = "
            + std::to_string(Id));
    }

    static void* Exportacao(const char* Nome);

    // A layout routine, called with the window as its export calls it.
    void Imprime(void (*Rotina)(kalder2::printing::TCertificadoInspecao**));
    // The narrow form: billing 'METODO_A' and the job on RDprint2 open on 50
    // lines of 136 columns; its pages (from 0) as text and a cell run.
    void AbreRDprint2();
    int Paginas2() const;
    QString Pagina2(int Indice) const;
    QString Celula2(int Pagina, int Linha, int Coluna, int Tamanho) const;

private:
    host::TF_CertificadoInspecao* janela_ = nullptr;
    host::TF_CertificadoInspecaoAvulsa* avulsa_ = nullptr;
    FilaFalsa fila_;
};

} // namespace certtest
