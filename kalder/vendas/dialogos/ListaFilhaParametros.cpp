#include "vendas/dialogos/ListaFilhaParametros.h"

#include "vendas/controles/ControlesAbas.h"

#include "common/ConsultasXE.h"
#include "common/U_VORTA7.h"
#include "framework/C_DetailGridXE.h"

#include "forms/C_PesquisaGlobalXE.h"
#include "forms/Consultas.h"
#include "forms/ProtocoloRegistro.h"
#include "forms/Recusa.h"

#include "data/DataSource.h"
#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "vcl/Application.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridTableView.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QScopeGuard>

namespace kalder {

namespace {

const QString kEmpresa = QStringLiteral("CODIGO_EMPRESA");

bool Editando(const data::TDataSet& d)
{
    return d.State() == data::dsEdit || d.State() == data::dsInsert;
}

// The grid that shows the list, among the components of the list's owner.
vcl::TcxGrid* GradeDaLista(data::TDataSource* fonte)
{
    rtl::TComponent* dono = fonte->Owner();
    if (!dono)
        return nullptr;
    for (rtl::TComponent* c : dono->Components()) {
        auto* grade = dynamic_cast<vcl::TcxGrid*>(c);
        vcl::TcxGridTableView* visao = grade ? VisaoDaGrade(grade) : nullptr;
        if (visao && visao->DataController()->DataSource() == fonte)
            return grade;
    }
    return nullptr;
}

} // namespace

TListaFilhaParametros::TListaFilhaParametros(
    TCF_DetailGridXE* janela, const TDefinicaoListaFilha& definicao, rtl::TComponent* dono)
    : Definicao(definicao)
    , Query(NovaQueryXE(dono ? dono : janela, QLatin1String(definicao.NomeQuery), definicao.Sql))
    , Fonte(forms::NovaFonte(dono ? dono : janela, QLatin1String(definicao.NomeFonte), Query))
    , janela_(janela)
{
    Query->SetCachedUpdates(true);
    Query->UpdateOptions().UpdateTableName = QLatin1String(definicao.Tabela);
    Query->UpdateOptions().KeyFields = QLatin1String(definicao.Chave);
    // Another station's change of the same row is refused, never replaced.
    Query->UpdateOptions().UpdateMode = data::upWhereChanged;
    Query->BeforeOpen = [this](data::TDataSet*) {
        forms::Vincula(*Query, {{kEmpresa, janela_->MainTable->FieldByName(kEmpresa)->AsFloat()}});
    };
    Query->AfterOpen = [this](data::TDataSet*) {
        if (Definicao.NuncaGravado)
            for (const QString& nome : QString::fromLatin1(Definicao.NuncaGravado).split(QLatin1Char(',')))
                if (data::TField* f = Query->FindField(nome))
                    f->SetProviderFlags({});
    };
    Query->AfterInsert = [this](data::TDataSet* d) {
        d->FieldByName(QLatin1String(Definicao.Chave))
            ->SetAsFloat(ProximoSequencial(janela_, QLatin1String(Definicao.Sequencia)));
        d->FieldByName(kEmpresa)->SetAsFloat(janela_->MainTable->FieldByName(kEmpresa)->AsFloat());
    };
    // The grid's own insert, edit and delete are writes of the list as well.
    Query->BeforeInsert
        = [this](data::TDataSet*) { janela_->VerificaEscrita(TCF_DetailGridXE::TEscrita::Inclusao); };
    Query->BeforeEdit
        = [this](data::TDataSet*) { janela_->VerificaEscrita(TCF_DetailGridXE::TEscrita::Alteracao); };
    Query->BeforeDelete
        = [this](data::TDataSet*) { janela_->VerificaEscrita(TCF_DetailGridXE::TEscrita::Exclusao); };
    // An edit made in the grid is written as soon as it is posted.
    Query->AfterPost = [this](data::TDataSet*) {
        if (!gravando_)
            Grava([] {}, false);
    };
}

void TListaFilhaParametros::Reabre()
{
    Query->Close();
    Query->Open();
}

bool TListaFilhaParametros::Vazia() const
{
    return !Query->Active() || Query->IsEmpty();
}

bool TListaFilhaParametros::Contem(const QString& valor) const
{
    // Read again: another workstation may have added it meanwhile.
    auto q = ConsultaXE(janela_,
        QStringLiteral("SELECT 1 FROM ") + QLatin1String(Definicao.Tabela) + QStringLiteral(" WHERE UPPER(")
            + QLatin1String(Definicao.CampoEscolhido)
            + QStringLiteral(") = UPPER(:VALOR) AND CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        {{QStringLiteral("VALOR"), valor.trimmed()},
            {kEmpresa, janela_->MainTable->FieldByName(kEmpresa)->AsFloat()}});
    q->Open();
    return !q->IsEmpty();
}

void TListaFilhaParametros::Adiciona()
{
    janela_->VerificaEscrita(TCF_DetailGridXE::TEscrita::Inclusao);
    // Picked, refused or cancelled: the user goes on in the list, never in
    // the control the window last had on another tab.
    const auto foco = qScopeGuard([this] {
        try {
            if (vcl::TcxGrid* grade = GradeDaLista(Fonte); grade && grade->CanFocus())
                grade->SetFocus();
        } catch (const std::exception& e) {
            qWarning("child list: the focus stays where it is: %s", e.what());
        }
    });
    forms::TF_PesquisaGlobalXE& pesquisa = forms::TF_PesquisaGlobalXE::DaAplicacao(janela_->Application());
    // The company goes in as its number, bound; the chosen value is bound when written.
    const rtl::Variant escolha = pesquisa.Open(Definicao.SqlPesquisa, Definicao.Resultado,
        Definicao.ColunaPadrao, Definicao.Operador, forms::pgWordSearch, {},
        {{kEmpresa, janela_->MainTable->FieldByName(kEmpresa)->AsFloat()}});
    if (escolha.IsNull())
        return;
    if (!Definicao.Repetido.isEmpty() && Contem(rtl::VarToStr(escolha))) {
        janela_->Application()->ShowMessage(Definicao.Repetido);
        return;
    }
    Grava(
        [&] {
            Query->Append();
            Query->FieldByName(QLatin1String(Definicao.CampoEscolhido))->SetValue(escolha);
            if (Definicao.Completa)
                Definicao.Completa(janela_, *Query);
            Query->Post();
        },
        true);
}

void TListaFilhaParametros::Exclui()
{
    if (Vazia() || Query->FieldByName(QLatin1String(Definicao.Chave))->IsNull())
        return;
    janela_->VerificaEscrita(TCF_DetailGridXE::TEscrita::Exclusao);
    if (!Definicao.Pergunta.isEmpty()
        && janela_->Application()->MessageDlg(
               Definicao.Pergunta, Definicao.TipoPergunta, {vcl::mbYes, vcl::mbNo})
            != vcl::mrYes)
        return;
    Grava([this] { Query->Delete(); }, true);
}

void TListaFilhaParametros::Grava(const std::function<void()>& altera, bool reabre)
{
    gravando_ = true;
    const auto fim = qScopeGuard([this] { gravando_ = false; });
    // Never part of the parameters row's save: a transaction of its own.
    try {
        AplicaAtualizacoesXE(
            janela_, *Query,
            [this, reabre] {
                if (Editando(*Query))
                    Query->Cancel();
                Query->CancelUpdates();
                if (reabre) {
                    try {
                        Reabre();
                    } catch (...) {
                        // The write's error is the one the user needs.
                    }
                }
            },
            altera);
    } catch (...) {
        // Another station changed, deleted or added the row: the user reads
        // what it did, and the list as it is now.
        forms::RelancaConflito([&] {
            if (!reabre)
                Reabre();
        });
    }
    if (reabre)
        Reabre();
}

TBotoesListaFilha MolduraListaFilha(TCF_DetailGridXE* dialogo, vcl::TcxGrid* grade, const QString& nomePainel)
{
    TBotoesListaFilha b;
    b.Adiciona = rtl::Novo<vcl::TSpeedButton>(dialogo, QStringLiteral("btnAdicionarProduto"));
    b.Adiciona->SetCaption(QStringLiteral("Adiciona"));
    b.Adiciona->SetHint(QStringLiteral("Inclui Matéria-Prima"));
    b.Exclui = rtl::Novo<vcl::TSpeedButton>(dialogo, QStringLiteral("btnExcluirProduto"));
    b.Exclui->SetCaption(QStringLiteral("Exclui"));
    b.Exclui->SetHint(QStringLiteral("Exclui Matéria-Prima"));

    auto* corpo = NovoPainel(dialogo, nomePainel, dialogo, true);
    grade->SetParent(corpo);
    auto* botoes = NovoPainel(dialogo, nomePainel + QStringLiteral("Botoes"), corpo);
    b.Adiciona->SetParent(botoes);
    b.Exclui->SetParent(botoes);
    Preenche(botoes);
    static_cast<QHBoxLayout*>(corpo->Widget()->layout())->setStretch(0, 1);
    // Between the tool bar and the free space of the base's layout.
    if (auto* layout = qobject_cast<QBoxLayout*>(dialogo->layout())) {
        layout->removeWidget(corpo->Widget());
        layout->insertWidget(1, corpo->Widget(), 1);
        if (QLayoutItem* livre = layout->itemAt(layout->count() - 1); livre && livre->spacerItem())
            delete layout->takeAt(layout->count() - 1);
    }

    dialogo->B_Novo->SetVisible(false);
    dialogo->B_Grava->SetVisible(false);
    dialogo->resize(560, 330);
    return b;
}

} // namespace kalder
