/*
 * Turns an exception into a message window or into a run over accounting inconsistencies.
 * Translate first keeps the statement and server detail of a database error, then chooses the path
 * by a marker in the message. The message path assembles the technical text, asks the database for
 * the user's wording and shows the window modally; the copy command later joins both texts. The
 * inconsistency path records, lists and clears rows through the database and does not show the
 * original message.
 */
#include "bridge/U_Erro.h"

#include "bridge/U_ProcessarContabilizacaoInconsistencia.h"

#include "common/Consultas.h"

#include "data/Field.h"
#include "data/Query.h"
#include "vcl/Application.h"
#include "vcl/Clipboard.h"
#include "vcl/Image.h"
#include "vcl/Keys.h"
#include "vcl/Memo.h"
#include "vcl/MenuItem.h"
#include "vcl/PopupMenu.h"
#include "vcl/SpeedButton.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include <memory>

namespace kalder2 {

namespace {

const QString kMarcadorContabil = QStringLiteral("CTB_ONLINE");

} // namespace

TF_Erro::TF_Erro(rtl::TComponent* owner)
    : vcl::TForm(owner)
{
    SetName(QStringLiteral("F_Erro"));
    Image1 = rtl::Novo<vcl::TImage>(this, QStringLiteral("Image1"));
    Image2 = rtl::Novo<vcl::TImage>(this, QStringLiteral("Image2"));
    Memo1 = rtl::Novo<vcl::TMemo>(this, QStringLiteral("Memo1"));
    SpeedButton1 = rtl::Novo<vcl::TSpeedButton>(this, QStringLiteral("SpeedButton1"));
    PopupMenu1 = rtl::Novo<vcl::TPopupMenu>(this, QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = rtl::Novo<vcl::TMenuItem>(this, QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = rtl::Novo<vcl::TMenuItem>(this, QStringLiteral("Fechar1"));

    SetCaption(QStringLiteral("Mensagem"));
    SetBorderStyle(vcl::bsNone);
    SetColor(vcl::clWhite);
    Position = vcl::poScreenCenter;
    setFixedSize(430, 190);
    // A band across the top as the background picture, the warning icon beside the text.
    QPixmap faixa(430, 6);
    faixa.fill(QColor(0x1F, 0x4E, 0x79));
    Image1->SetPicture(faixa);
    Image1->SetStretch(true);
    Image1->setFixedHeight(6);
    Image2->SetPicture(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    Image2->setFixedSize(56, 56);
    Image2->SetCenter(true);
    Memo1->SetReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->SetColor(vcl::clWhite);
    Memo1->SetWordWrap(true);
    SpeedButton1->SetCaption(QStringLiteral("&OK"));
    SpeedButton1->SetFlat(true);
    SpeedButton1->SetCursor(vcl::crHandPoint);
    SpeedButton1->setMinimumWidth(80);
    Copiarinformaestcnicas1->SetCaption(QStringLiteral("Copiar informações técnicas"));
    Fechar1->SetCaption(QStringLiteral("Fechar"));
    // Return is bound to this menu item, whose click runs the same handler as the OK button.
    Fechar1->SetShortCut(vcl::ShortCut(vcl::VK_RETURN));
    PopupMenu1->Items()->Add(Copiarinformaestcnicas1);
    PopupMenu1->Items()->Add(Fechar1);
    Memo1->SetPopupMenu(PopupMenu1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(Image1);
    auto* corpo = new QHBoxLayout;
    corpo->setContentsMargins(12, 8, 12, 0);
    corpo->addWidget(Image2, 0, Qt::AlignTop);
    // The stretch factor gives the memo all the width the icon leaves, inside a window whose size
    // is fixed.
    corpo->addWidget(Memo1, 1);
    layout->addLayout(corpo, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(SpeedButton1);
    rodape->setContentsMargins(12, 0, 12, 0);
    layout->addLayout(rodape);

    SpeedButton1->OnClick = [this](vcl::TObject* s) { SpeedButton1Click(s); };
    Fechar1->OnClick = [this](vcl::TObject* s) { SpeedButton1Click(s); };
    Copiarinformaestcnicas1->OnClick = [this](vcl::TObject* s) { Copiarinformaestcnicas1Click(s); };
    Created();
}

TF_Erro::~TF_Erro() = default;

void TF_Erro::Translate(vcl::TObject*, const rtl::Exception& E)
{
    // The failing statement is for the developer: the technical text names it.
    const auto* erroBanco = dynamic_cast<const rtl::EDatabaseError*>(&E);
    // Both fields are overwritten on every call and become empty for an error that is not a
    // database error. Otherwise the statement of an earlier failure would show up in the technical
    // text of the next one.
    sInstrucao = erroBanco ? erroBanco->Statement() : QString();
    // What the server said when the message was written for the user.
    sDetalheTecnico = erroBanco ? erroBanco->Technical() : QString();
    // The marker is case-sensitive: in lower case it is an ordinary error.
    if (E.Message().contains(kMarcadorContabil))
        ProcessaInconsistencias();
    else
        MostraErro(E.Message());
}

void TF_Erro::MostraErro(const QString& mensagem)
{
    // The technical text is complete before the query below runs, so the copy command has it even
    // when the translation fails. Message "A", detail "B" and statement " C " give "A", "B" and
    // "SQL:" followed by "C", with a blank line between the parts; an empty detail or statement
    // adds nothing.
    sMensagemTecnica = mensagem;
    if (!sDetalheTecnico.isEmpty())
        sMensagemTecnica += QStringLiteral("\n\n") + sDetalheTecnico;
    if (!sInstrucao.isEmpty())
        sMensagemTecnica += QStringLiteral("\n\nSQL:\n") + sInstrucao.trimmed();
    QString texto;
    try {
        // Only the message itself is sent for translation; the detail and the statement stay in
        // the technical text.
        auto query = Consulta(this,
            QStringLiteral("select vorta.pkg_erro.mensagem_erro(:1) mensagem from dual"), {{"1", mensagem}});
        query->Open();
        texto = query->FieldByName(QStringLiteral("mensagem"))->AsString();
    } catch (const std::exception&) {
        // Without the catalogue the user still reads what went wrong.
        texto = mensagem;
    }
    Memo1->SetText(texto);
    ShowModal();
}

void TF_Erro::ProcessaInconsistencias()
{
    auto grava = Consulta(this,
        QStringLiteral("BEGIN"
                       "  VORTA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"
                       "END;"));
    // Recording runs outside the try below: if it fails, the exception leaves at once, no window
    // is built and nothing is cleared.
    grava->ExecSQL();

    // Shared by the normal and the failure path. The DELETE has no condition, so it empties the
    // whole table and must run only after the window is done with the rows.
    auto zera = [this] {
        auto query = Consulta(this,
            QStringLiteral("BEGIN"
                           "  VORTA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
                           "  DELETE VORTA_FIS.INCONSISTENCIA_CONTABILIZACAO;"
                           "END;"));
        query->ExecSQL();
    };

    // Declared outside the try so that both paths can free the window, and the query it holds,
    // before the rows are cleared.
    std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> janela;
    try {
        janela = std::make_unique<TF_ProcessarContabilizacaoInconsistencia>(Owner() ? Owner() : this);
        janela->Q_Inconsistencia->Close();
        janela->Q_Inconsistencia->Open();
        // With no rows no window appears, but the clearing at the end still runs.
        if (!janela->Q_Inconsistencia->IsEmpty())
            janela->ShowModal();
    } catch (...) {
        janela.reset();
        // The original failure is the one that leaves.
        try {
            zera();
        } catch (...) { }
        // The inner handler has ended here, so this rethrows the exception caught by the outer
        // one, not a failure of the clearing.
        throw;
    }
    janela.reset();
    // Here a failure of the clearing does reach the caller, since there is no earlier error to
    // preserve.
    zera();
}

void TF_Erro::SpeedButton1Click(vcl::TObject*)
{
    // The modal result is what ends ShowModal; a window shown without it has to be closed
    // explicitly.
    SetModalResult(vcl::mrOk);
    if (!Modal())
        Close();
}

void TF_Erro::Copiarinformaestcnicas1Click(vcl::TObject*)
{
    // The first section is read from the memo, so it holds exactly what the user saw. When the
    // translation failed, both sections begin with the same message.
    const QString texto = QStringLiteral("****** Mensagem Exibida ******\n") + Memo1->Text()
        + QStringLiteral("\n\n") + QStringLiteral("****** Mensagem Técnica ******\n") + sMensagemTecnica
        + QStringLiteral("\n");
    // Without an application object nothing is copied and no error is raised.
    if (vcl::TApplication* app = Application())
        app->Clipboard()->SetAsText(texto);
}

} // namespace kalder2
