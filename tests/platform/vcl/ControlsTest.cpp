/*
 * Checks the VCL-style controls against the Qt classes under them: class identity, ownership,
 * look, measured sizes, contents and events. The tests share one shape: a ScriptedUi gives the
 * application, a form owned by it is marked Created(), and controls get the form as owner and,
 * where it matters, a parent through SetParent. Many tests separate a change made by code from one
 * made by the user, since several controls run their events only for the latter. The user is
 * imitated by clicks, typing, emitted signals, calls on the Qt base or mouse events sent to a tab
 * bar, mostly after form->Show(). Handlers write to a local log that is compared at the end.
 */
#include "support/ScriptedUi.h"

#include "vcl/Bevel.h"
#include "vcl/BitBtn.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/DBText.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Edit.h"
#include "vcl/Font.h"
#include "vcl/Form.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/MaskEdit.h"
#include "vcl/Memo.h"
#include "vcl/MenuItem.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/PopupMenu.h"
#include "vcl/RadioButton.h"
#include "vcl/RadioGroup.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabControl.h"
#include "vcl/TabSheet.h"
#include "vcl/TextWidth.h"
#include "vcl/Timer.h"
#include "vcl/ToolBar.h"

#include "rtl/DateTime.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace vcl;
using testsupport::ScriptedUi;

namespace {

// One row of the class table: how to make the component, and the expected outcome of six
// dynamic_casts on it.
struct KindCase
{
    const char* ClassName;
    // Returns the base class, so the casts in the loop test the real type of the object. The form
    // passed in becomes the owner and frees it.
    std::function<rtl::TComponent*(TForm*)> Make;
    bool IsCustomEdit;
    bool IsEdit;
    bool IsButton;
    bool IsCheckBox;
    bool IsGroupBox;
    bool IsWinControl;
};

// ClassName and the VCL's is-checks, which dynamic_cast follows.
TEST(Controls, ClassNamesAndIsChecksFollowTheVcl)
{
    // The rows to watch are the near relatives. A mask edit and a memo are custom edits but not
    // TEdit, a TBitBtn is a TButton while a TSpeedButton is neither a button nor a window control,
    // and a TRadioGroup is not a TGroupBox. Changing a base class of a control shows up here.
    const KindCase cases[] = {
        {"TEdit", [](TForm* f) { return new TEdit(f); }, true, true, false, false, false, true},
        {"TMaskEdit", [](TForm* f) { return new TMaskEdit(f); }, true, false, false, false, false, true},
        {"TMemo", [](TForm* f) { return new TMemo(f); }, true, false, false, false, false, true},
        {"TButton", [](TForm* f) { return new TButton(f); }, false, false, true, false, false, true},
        {"TBitBtn", [](TForm* f) { return new TBitBtn(f); }, false, false, true, false, false, true},
        {"TSpeedButton", [](TForm* f) { return new TSpeedButton(f); }, false, false, false, false, false,
            false},
        {"TCheckBox", [](TForm* f) { return new TCheckBox(f); }, false, false, false, true, false, true},
        {"TRadioButton", [](TForm* f) { return new TRadioButton(f); }, false, false, false, false, false,
            true},
        {"TGroupBox", [](TForm* f) { return new TGroupBox(f); }, false, false, false, false, true, true},
        {"TRadioGroup", [](TForm* f) { return new TRadioGroup(f); }, false, false, false, false, false, true},
        {"TComboBox", [](TForm* f) { return new TComboBox(f); }, false, false, false, false, false, true},
        {"TLabel", [](TForm* f) { return new TLabel(f); }, false, false, false, false, false, false},
        {"TPanel", [](TForm* f) { return new TPanel(f); }, false, false, false, false, false, true},
        {"TBevel", [](TForm* f) { return new TBevel(f); }, false, false, false, false, false, false},
        {"TImage", [](TForm* f) { return new TImage(f); }, false, false, false, false, false, false},
        {"TPageControl", [](TForm* f) { return new TPageControl(f); }, false, false, false, false, false,
            true},
        {"TTabSheet", [](TForm* f) { return new TTabSheet(f); }, false, false, false, false, false, true},
        {"TToolBar", [](TForm* f) { return new TToolBar(f); }, false, false, false, false, false, true},
        {"TDateTimePicker", [](TForm* f) { return new TDateTimePicker(f); }, false, false, false, false,
            false, true},
        {"TMenuItem", [](TForm* f) { return new TMenuItem(f); }, false, false, false, false, false, false},
        {"TPopupMenu", [](TForm* f) { return new TPopupMenu(f); }, false, false, false, false, false, false},
        {"TTimer", [](TForm* f) { return new TTimer(f); }, false, false, false, false, false, false},
    };
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    for (const KindCase& c : cases) {
        rtl::TComponent* component = c.Make(form);
        EXPECT_EQ(component->ClassName(), QString::fromLatin1(c.ClassName));
        EXPECT_EQ(dynamic_cast<TCustomEdit*>(component) != nullptr, c.IsCustomEdit) << c.ClassName;
        EXPECT_EQ(dynamic_cast<TEdit*>(component) != nullptr, c.IsEdit) << c.ClassName;
        EXPECT_EQ(dynamic_cast<TButton*>(component) != nullptr, c.IsButton) << c.ClassName;
        EXPECT_EQ(dynamic_cast<TCheckBox*>(component) != nullptr, c.IsCheckBox) << c.ClassName;
        EXPECT_EQ(dynamic_cast<TGroupBox*>(component) != nullptr, c.IsGroupBox) << c.ClassName;
        EXPECT_EQ(dynamic_cast<TWinControl*>(component) != nullptr, c.IsWinControl) << c.ClassName;
        EXPECT_EQ(component->Owner(), form);
    }
    // Everything the window made belongs to it, menu items too, in creation order.
    ASSERT_EQ(form->ComponentCount(), int(std::size(cases)));
    // Index 19 is the twentieth row of the table. A row added before TMenuItem moves it, and this
    // number must follow.
    EXPECT_EQ(form->Components().at(19)->ClassName(), QStringLiteral("TMenuItem"));
}

// A control may have two objects able to delete it, its owner and its Qt parent. Whichever goes
// first must take the control out of the other's list, or it would be freed twice.
TEST(Controls, OwnerAndQtParentFreeSafelyWhicheverGoesFirst)
{
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    // A QPointer turns null when its object is destroyed, which lets the test look at a deleted
    // edit without touching it.
    QPointer<TEdit> onPanel = new TEdit(form);
    onPanel->SetName(QStringLiteral("E1"));
    onPanel->SetParent(panel);
    QPointer<TEdit> loose = new TEdit(form); // owned, never parented
    // Names are found without regard to case: "e1" finds the edit named "E1".
    EXPECT_EQ(form->FindComponent(QStringLiteral("e1")), onPanel.data());
    delete panel; // the Qt parent frees the edit; it leaves its owner's list
    EXPECT_TRUE(onPanel.isNull());
    EXPECT_EQ(form->FindComponent(QStringLiteral("E1")), nullptr);
    // The form owned three components: the panel, the edit on it and the loose edit. Deleting the
    // panel took two of them away.
    EXPECT_EQ(form->ComponentCount(), 1);
    delete form; // the owner frees what is left
    EXPECT_TRUE(loose.isNull());
}

TEST(Controls, ParentVisibleEnabledHintCursorColorFont)
{
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    auto* edit = new TEdit(form);
    EXPECT_EQ(edit->Parent(), nullptr);
    // Qt would normally show a child together with its window. The flag set here has to survive
    // both SetParent and the form's Show.
    edit->SetVisible(false); // before it has a parent
    edit->SetParent(panel);
    EXPECT_EQ(edit->Parent(), panel);
    EXPECT_EQ(edit->Form(), form);
    // Controls() goes by parent, not by owner: the form owns the edit, the panel lists it.
    EXPECT_EQ(panel->Controls(), QList<TControl*>{edit});
    form->Show();
    EXPECT_FALSE(edit->Visible());
    EXPECT_FALSE(edit->Showing());
    edit->Show();
    EXPECT_TRUE(edit->Showing());
    panel->SetEnabled(false);
    // Enabled() keeps what was set on the edit, while Qt's isEnabled() also counts the disabled
    // panel above it.
    EXPECT_TRUE(edit->Enabled()); // its own flag
    EXPECT_FALSE(edit->isEnabled());
    edit->SetHint(QStringLiteral("Fechar a tela"));
    EXPECT_EQ(edit->toolTip(), QStringLiteral("Fechar a tela"));
    edit->SetCursor(crHandPoint);
    EXPECT_EQ(edit->cursor().shape(), Qt::PointingHandCursor);
    // The default background depends on the class: an edit starts with the window colour, a panel
    // with the button face.
    EXPECT_EQ(edit->Color(), clWindow);
    EXPECT_EQ(panel->Color(), clBtnFace);
    edit->SetColor(clMenu);
    EXPECT_EQ(edit->Color(), clMenu);
    edit->SetColor(clYellow);
    // An edit paints its background from the Base role, so that is where the colour must arrive.
    EXPECT_EQ(edit->palette().color(QPalette::Active, QPalette::Base), QColor(255, 255, 0));
    // The font object is changed in place, with no call on the edit afterwards. The palette and
    // the Qt font must follow by themselves.
    edit->Font()->SetColor(clRed);
    edit->Font()->SetStyle(fsBold);
    EXPECT_EQ(edit->palette().color(QPalette::Active, QPalette::Text), QColor(255, 0, 0));
    EXPECT_TRUE(edit->font().bold());
    EXPECT_EQ(edit->Font()->Style(), TFontStyles(fsBold));
}

// The captions' sizes are kept for the process: after every change a
// caption's size is what Qt measures for a plain twin set the same way.
TEST(Controls, AFontsKeptKeyIsQtsKeyForThatFont)
{
    // Fonts that differ in one thing each: a key kept for one must never
    // answer for another, the first time or from the memo.
    ScriptedUi ui;
    const QFont base = QApplication::font();
    const struct
    {
        const char* Nome;
        // Gets a copy of the base font and alters one property of it, or none in the first row.
        std::function<void(QFont&)> Muda;
    } fontes[] = {
        {"as it is", [](QFont&) {}},
        {"size", [](QFont& f) { f.setPointSize(f.pointSize() + 3); }},
        {"bold", [](QFont& f) { f.setBold(true); }},
        {"italic", [](QFont& f) { f.setItalic(true); }},
        {"underline", [](QFont& f) { f.setUnderline(true); }},
        {"strike out", [](QFont& f) { f.setStrikeOut(true); }},
        {"family", [](QFont& f) { f.setFamily(QStringLiteral("MS Sans Serif")); }},
        {"letter spacing", [](QFont& f) { f.setLetterSpacing(QFont::AbsoluteSpacing, 2); }},
        {"capitals", [](QFont& f) { f.setCapitalization(QFont::SmallCaps); }},
    };
    // The first round computes the keys and the second can take them from the memo. All the fonts
    // are asked for in between, so an entry wrongly shared by two fonts would give one of them the
    // other's key.
    for (int volta = 0; volta < 2; ++volta)
        for (const auto& fonte : fontes) {
            // A fresh copy for each row, or the changes would pile up and the fonts would differ
            // in more than one thing.
            QFont f = base;
            fonte.Muda(f);
            EXPECT_EQ(FontKey(f), f.key()) << fonte.Nome << ", round " << volta;
        }
}

TEST(Controls, AKeptMeasureOfATextIsQtsInTheFontTheWidgetHasNow)
{
    ScriptedUi ui;
    QLabel rotulo;
    const QString textos[] = {QStringLiteral("Transportadora"), QStringLiteral("Almoxarifado Padrão"),
        QStringLiteral("Tabela Preço Estoque")};
    // Going back to 9 after 14 matters: the kept measure for 9 must be used again, and neither
    // size may answer for the other.
    for (const int pontos : {9, 14, 9}) {
        QFont fonte = rotulo.font();
        fonte.setPointSize(pontos);
        rotulo.setFont(fonte);
        for (const QString& texto : textos) {
            // The reference is measured anew each time with the label's present font, so it never
            // depends on anything kept.
            const QFontMetrics medida(rotulo.font());
            // The two measures are not interchangeable. The bounding rectangle covers what is
            // drawn, while the advance is the distance to where the next text would start.
            EXPECT_EQ(TextWidth(rotulo, texto), medida.boundingRect(texto).width()) << pontos;
            EXPECT_EQ(TextAdvance(rotulo, texto), medida.horizontalAdvance(texto)) << pontos;
        }
    }
}

// Three controls are compared with plain Qt twins that get the same changes. A size kept from an
// earlier state and not dropped after a change would differ from the twin's.
TEST(Controls, ACaptionsSizeIsQtsForWhatItHasNow)
{
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    auto* rotulo = new TLabel(form);
    rotulo->SetParent(form);
    auto* caixa = new TCheckBox(form);
    caixa->SetParent(form);
    auto* texto = new TDBText(form);
    texto->SetParent(form);
    QLabel gemeo;
    // TLabel shows markup as it is written, so its twin must not guess the format. The twin of the
    // TDBText keeps Qt's automatic detection, and the rich text step is where the two differ.
    gemeo.setTextFormat(Qt::PlainText);
    QCheckBox gemea;
    QLabel gemeoDoTexto; // a field's text may read as rich text, as Qt's own label reads it
    const struct
    {
        const char* Passo;
        // Takes the Qt base class, so one function can change both the control and its twin.
        std::function<void(QLabel&)> Rotulo;
        std::function<void(QCheckBox&)> Caixa;
    } passos[] = {
        {"caption", [](QLabel& l) { l.setText(QStringLiteral("Limite Troca")); },
            [](QCheckBox& c) { c.setText(QStringLiteral("Utiliza Peso Mínimo")); }},
        {"longer caption",
            [](QLabel& l) { l.setText(QStringLiteral("Percentual de tolerância da carga na expedição")); },
            [](QCheckBox& c) {
                c.setText(QStringLiteral("Exibe a observação do cliente no pedido de venda"));
            }},
        {"font",
            [](QLabel& l) {
                // Starts from the label's own font, so the other properties stay as they were and
                // only the size doubles.
                QFont f = l.font();
                f.setPointSize(f.pointSize() * 2);
                l.setFont(f);
            },
            [](QCheckBox& c) {
                QFont f = c.font();
                f.setBold(true);
                c.setFont(f);
            }},
        {"alignment and indent",
            [](QLabel& l) {
                // Alignment and indent leave the text alone, but the indent adds to the size, so a
                // size kept by text and font only would be wrong here.
                l.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                l.setIndent(12);
            },
            [](QCheckBox& c) { c.setText(QStringLiteral("Sim")); }},
        {"text that reads as rich text", [](QLabel& l) { l.setText(QStringLiteral("<b>Região</b> Sul")); },
            [](QCheckBox& c) { c.setText(QStringLiteral("Não")); }},
        {"word wrap and width",
            [](QLabel& l) {
                // With word wrap the height depends on the width allowed, so a narrow limit makes
                // the label taller instead of wider.
                l.setWordWrap(true);
                l.setMaximumWidth(90);
            },
            [](QCheckBox& c) { c.setText(QString()); }},
    };
    // The steps build on each other: the larger font from the third one is still set when the text
    // wraps in the last. Changing their order changes what is tested.
    for (const auto& p : passos) {
        // Adds the name of the step to a failure, as the checks below are the same for all steps.
        SCOPED_TRACE(p.Passo);
        p.Rotulo(*rotulo);
        p.Rotulo(gemeo);
        p.Rotulo(*texto);
        p.Rotulo(gemeoDoTexto);
        p.Caixa(*caixa);
        p.Caixa(gemea);
        EXPECT_EQ(rotulo->sizeHint(), gemeo.sizeHint());
        EXPECT_EQ(rotulo->minimumSizeHint(), gemeo.minimumSizeHint());
        EXPECT_EQ(texto->sizeHint(), gemeoDoTexto.sizeHint());
        EXPECT_EQ(texto->minimumSizeHint(), gemeoDoTexto.minimumSizeHint());
        EXPECT_EQ(caixa->sizeHint(), gemea.sizeHint());
        EXPECT_EQ(caixa->minimumSizeHint(), gemea.minimumSizeHint());
    }
}

// As in the VCL, OnClick follows the change of state and not the mouse.
TEST(Controls, SettingCheckedFromCodeClicksWhenTheStateChanges)
{
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    auto* box = new TCheckBox(form);
    box->SetParent(form);
    QList<bool> clicks;
    // Logs the state as seen inside the handler, which shows that it has changed before the event
    // runs.
    box->OnClick = [&](TObject*) { clicks << box->Checked(); };
    box->SetChecked(true);
    box->SetChecked(true); // no change, no click
    box->SetChecked(false);
    form->Show();
    // The box was unchecked by code just before, so this click checks it and logs the last true.
    box->click(); // the user: the state changes first
    EXPECT_EQ(clicks, QList<bool>({true, false, true}));
    box->SetAllowGrayed(true);
    // Going from checked to grayed is a change of state as well, so it adds the fourth click.
    box->SetState(cbGrayed);
    EXPECT_EQ(box->State(), cbGrayed);
    EXPECT_EQ(clicks.size(), 4);
}

TEST(Controls, RadioButtonsClickWhenTheyBecomeChecked)
{
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    new QVBoxLayout(form);
    auto* a = new TRadioButton(form);
    a->SetParent(form);
    auto* b = new TRadioButton(form);
    b->SetParent(form);
    QStringList log;
    a->OnClick = [&](TObject*) { log << QStringLiteral("a"); };
    b->OnClick = [&](TObject*) { log << QStringLiteral("b"); };
    form->Show();
    // Code that checks a button runs its OnClick, just as the user's click on b does below.
    a->SetChecked(true);
    b->click(); // the user
    // Choosing b unchecked a, since both have the same parent. The log shows no second "a": being
    // unchecked runs no click.
    EXPECT_FALSE(a->Checked());
    b->click(); // already checked: nothing
    // Qt does not let code uncheck the chosen button of an exclusive group. Here it must work and
    // leave none chosen, without an event.
    b->SetChecked(false);
    EXPECT_FALSE(b->Checked());
    EXPECT_EQ(log, QStringList({"a", "b"}));
}

TEST(Controls, RadioGroupItemIndexClicksFromCodeAndFromTheUser)
{
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    auto* group = new TRadioGroup(form);
    group->SetParent(form);
    group->Items()->Assign(
        {QStringLiteral("Ambos"), QStringLiteral("Produção"), QStringLiteral("Homologação")});
    QList<int> clicks;
    group->OnClick = [&](TObject*) { clicks << group->ItemIndex(); };
    // Adding items chooses none of them.
    EXPECT_EQ(group->ItemIndex(), -1);
    group->SetItemIndex(1);
    // The same index again is no change and runs no click, so the log holds a single 1.
    group->SetItemIndex(1);
    EXPECT_TRUE(group->Buttons(1)->isChecked());
    form->Show();
    group->Buttons(2)->click();
    EXPECT_EQ(group->ItemIndex(), 2);
    // Clicking the button that is already chosen adds nothing to the log either.
    group->Buttons(2)->click();
    EXPECT_EQ(clicks, QList<int>({1, 2}));
    // Index 2 was chosen and three items become two, so the index falls to 1, the new last item.
    group->Items()->Delete(2); // the index is cut back to the last item
    EXPECT_EQ(group->ItemIndex(), 1);
    // An index of -1 means no choice, and it has to uncheck all the buttons.
    group->SetItemIndex(-1);
    EXPECT_FALSE(group->Buttons(0)->isChecked() || group->Buttons(1)->isChecked());
}

// Deleting an item must keep the choice on the same text, not on the same number. With C chosen at
// 2, deleting item 0 moves the index to 1 and the text stays C. Deleting the chosen item itself
// leaves no choice and an empty text.
TEST(Controls, ComboBoxItemsAndSelection)
{
    struct Case
    {
        const char* Name;
        int Selected;
        int Deleted;
        int ExpectedIndex;
        const char* ExpectedText;
    };
    const Case cases[] = {
        {"beforeSelected", 2, 0, 1, "C"},
        {"afterSelected", 1, 2, 1, "B"},
        {"theSelected", 1, 1, -1, ""},
    };
    for (const Case& c : cases) {
        ScriptedUi ui;
        auto* form = new TForm(&ui.App());
        form->Created();
        auto* combo = new TComboBox(form);
        combo->SetStyle(csDropDownList);
        combo->Items()->Assign({"A", "B", "C", "D"});
        // A plain Qt combo box chooses the first item put into an empty list. This one must stay
        // at -1 until code or the user chooses.
        EXPECT_EQ(combo->ItemIndex(), -1) << c.Name;
        combo->SetItemIndex(c.Selected);
        combo->Items()->Delete(c.Deleted);
        EXPECT_EQ(combo->ItemIndex(), c.ExpectedIndex) << c.Name;
        EXPECT_EQ(combo->Text(), QString::fromLatin1(c.ExpectedText)) << c.Name;
    }
}

TEST(Controls, ComboBoxEvents)
{
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    auto* combo = new TComboBox(form);
    combo->SetParent(form);
    combo->SetStyle(csDropDownList);
    combo->Items()->Assign({"Excel", "PDF"});
    QStringList log;
    combo->OnClick = [&](TObject*) { log << QStringLiteral("click ") + combo->Text(); };
    combo->OnChange = [&](TObject*) { log << QStringLiteral("change ") + combo->Text(); };
    combo->SetItemIndex(0); // from code: no event
    // In a drop-down list the text chooses an item, here without regard to case: "pdf" finds "PDF"
    // at index 1. No event runs for this either.
    combo->SetText(QStringLiteral("pdf"));
    EXPECT_EQ(combo->ItemIndex(), 1);
    form->Show();
    // Emitting the signal by hand runs the handlers but does not move the index. That is why the
    // log says PDF although 0 is the index of Excel.
    Q_EMIT combo->activated(0); // the user picks from the list
    EXPECT_EQ(log, QStringList({"click PDF", "change PDF"}));
    // Once OnSelect is set it takes the place of OnChange. OnClick still runs, and runs first.
    combo->OnSelect = [&](TObject*) { log << QStringLiteral("select"); };
    Q_EMIT combo->activated(0);
    // Skips the two entries already checked above.
    EXPECT_EQ(log.mid(2), QStringList({"click PDF", "select"}));
}

TEST(Controls, PageControlPagesAndTabs)
{
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    auto* pages = new TPageControl(form);
    pages->SetParent(form);
    TTabSheet* sheets[3];
    const char* captions[] = {"Geral", "Faturamento", "Expedição"};
    for (int i = 0; i < 3; ++i) {
        sheets[i] = new TTabSheet(form);
        sheets[i]->SetCaption(QString::fromUtf8(captions[i]));
        // Joining the page control appends the sheet, so the order of this loop sets the page
        // indexes. The caption given before must reach the tab as well.
        sheets[i]->SetPageControl(pages);
    }
    QStringList changes;
    // Reads the active page inside the handler, so the log shows that the page has changed by the
    // time OnChange runs.
    pages->OnChange = [&](TObject*) { changes << pages->ActivePage()->Caption(); };
    EXPECT_EQ(pages->PageCount(), 3);
    EXPECT_EQ(sheets[2]->PageIndex(), 2);
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Faturamento"));
    pages->SetActivePage(sheets[1]); // from code: no OnChange
    EXPECT_EQ(pages->ActivePage(), sheets[1]);
    EXPECT_EQ(pages->ActivePageIndex(), 1);
    // A hidden tab keeps its place, so the index of the sheet still holds in Qt's tab bar.
    sheets[2]->SetTabVisible(false);
    EXPECT_FALSE(pages->isTabVisible(2));
    EXPECT_FALSE(sheets[2]->TabVisible());
    sheets[1]->SetCaption(QStringLiteral("Fatura"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Fatura"));
    form->Show();
    // Calling Qt's own method stands for the user here, while SetActivePage above is the call for
    // code and stays silent.
    pages->setCurrentIndex(0); // the user picks a tab
    EXPECT_EQ(changes, QStringList({"Geral"}));

    // OnChanging can refuse a user's tab click.
    bool allow = false;
    // Captures the variable by reference, so one handler refuses the first click and accepts the
    // second once the variable is flipped.
    pages->OnChanging = [&](TObject*, bool& allowChange) { allowChange = allow; };
    QTabBar* bar = pages->tabBar();
    // The middle of the tab at index 1, "Fatura". It is read after Show, when the bar has its
    // geometry.
    const QPoint onSecond = bar->tabRect(1).center();
    QMouseEvent press(QEvent::MouseButtonPress, onSecond, bar->mapToGlobal(onSecond), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &press);
    // The refused click leaves page 0 active, where the user's choice above had put it.
    EXPECT_EQ(pages->ActivePageIndex(), 0);
    allow = true;
    QMouseEvent pressAgain(QEvent::MouseButtonPress, onSecond, bar->mapToGlobal(onSecond), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &pressAgain);
    EXPECT_EQ(pages->ActivePageIndex(), 1);
    // The caption was changed earlier, so the accepted click logs "Fatura" and not "Faturamento".
    EXPECT_EQ(changes.last(), QStringLiteral("Fatura"));
}

TEST(Controls, TabControlTabsFromCodeRunNoEventAndTheUsersChoiceRunsBoth)
{
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    auto* tabs = new TTabControl(form);
    tabs->SetParent(form);
    auto* inside = new TPanel(form);
    inside->SetParent(tabs);
    EXPECT_EQ(tabs->ClassName(), QStringLiteral("TTabControl"));
    EXPECT_EQ(tabs->TabIndex(), -1);
    QStringList changes;
    tabs->OnChange = [&](TObject*) { changes << tabs->Tabs()->Strings(tabs->TabIndex()); };
    // The first tab added to an empty control becomes the chosen one, so the index goes from -1 to
    // 0 without an event.
    tabs->Tabs()->Insert(0, QStringLiteral("Geral"));
    tabs->Tabs()->Insert(1, QStringLiteral("Sul"));
    // Inserting at 1 pushes "Sul" to 2, which gives Geral, Norte, Sul.
    tabs->Tabs()->Insert(1, QStringLiteral("Norte"));
    EXPECT_EQ(tabs->Tabs()->ToStringList(), QStringList({"Geral", "Norte", "Sul"}));
    EXPECT_EQ(tabs->TabIndex(), 0);
    tabs->SetTabIndex(2);
    EXPECT_EQ(tabs->TabIndex(), 2);
    tabs->SetTabIndex(7);
    EXPECT_EQ(tabs->TabIndex(), 2) << "out of range changes nothing";
    tabs->SetTabIndex(0);
    EXPECT_TRUE(changes.isEmpty()) << "code runs no event";
    // The controls inside stay whatever tab is chosen.
    EXPECT_EQ(tabs->Controls(), QList<TControl*>({inside}));

    form->Show();
    // Tabs added while the control was hidden still get their height.
    tabs->resize(300, 200);
    // Lets the pending layout and resize events run, as the positions below are only right after
    // them.
    QCoreApplication::processEvents();
    EXPECT_TRUE(tabs->TabBar()->isVisible());
    EXPECT_GT(tabs->TabBar()->height(), 0);
    EXPECT_GE(inside->Widget()->y(), tabs->TabBar()->height()) << "the controls inside stay under the tabs";
    // SelectTab acts as the user does: it asks OnChanging when there is one and runs OnChange.
    // SetTabIndex does neither.
    tabs->SelectTab(1);
    EXPECT_EQ(changes, QStringList({"Norte"}));
    bool allow = false;
    tabs->OnChanging = [&](TObject*, bool& allowChange) { allowChange = allow; };
    QTabBar* bar = tabs->TabBar();
    const QPoint onThird = bar->tabRect(2).center();
    QMouseEvent press(QEvent::MouseButtonPress, onThird, bar->mapToGlobal(onThird), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &press);
    EXPECT_EQ(tabs->TabIndex(), 1) << "refused";
    // The refusal also holds for a choice made through SelectTab, not just for the mouse.
    tabs->SelectTab(2);
    EXPECT_EQ(tabs->TabIndex(), 1);
    allow = true;
    QMouseEvent again(QEvent::MouseButtonPress, onThird, bar->mapToGlobal(onThird), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &again);
    EXPECT_EQ(tabs->TabIndex(), 2);
    // The two refused attempts left no entry, so "Sul" follows "Norte" directly.
    EXPECT_EQ(changes, QStringList({"Norte", "Sul"}));

    tabs->Tabs()->Clear();
    EXPECT_EQ(tabs->Tabs()->Count(), 0);
    EXPECT_EQ(tabs->TabIndex(), -1);
    // Paints with no tabs and an index of -1, a state in which there is no chosen tab to look up.
    tabs->Repaint();
    EXPECT_EQ(changes.size(), 2) << "clearing runs no event";
}

// OnChange runs for code and user alike, but only when the text differs. Setting "12" twice logs
// it once, typing 3 gives "123", and Clear logs an empty text.
TEST(Controls, EditOnChangeFromCodeAndFromTheUser)
{
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    auto* edit = new TEdit(form);
    edit->SetParent(form);
    QStringList changes;
    edit->OnChange = [&](TObject*) { changes << edit->Text(); };
    edit->SetText(QStringLiteral("12"));
    edit->SetText(QStringLiteral("12"));
    form->Show();
    ScriptedUi::Type(edit, QStringLiteral("3"));
    edit->Clear();
    EXPECT_EQ(changes, QStringList({"12", "123", ""}));
    edit->SetText(QStringLiteral("abcdef"));
    // Positions count from zero: three characters from position 2 of "abcdef" are "cde".
    edit->SetSelStart(2);
    edit->SetSelLength(3);
    EXPECT_EQ(edit->SelText(), QStringLiteral("cde"));
    edit->SetMaxLength(4);
    EXPECT_EQ(edit->MaxLength(), 4);
    edit->SetReadOnly(true);
    EXPECT_TRUE(edit->ReadOnly());
}

// The memo has no parent and is never shown, so its lines must work without a visible window.
TEST(Controls, MemoLines)
{
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    auto* memo = new TMemo(form);
    int changes = 0;
    memo->OnChange = [&](TObject*) { ++changes; };
    // An empty memo has no lines at all, not one empty line.
    EXPECT_EQ(memo->Lines()->Count(), 0);
    memo->Lines()->Add(QStringLiteral("****** Mensagem Exibida ******"));
    memo->Lines()->Add(QStringLiteral("Erro"));
    memo->Lines()->Insert(1, QStringLiteral("meio"));
    EXPECT_EQ(memo->Lines()->ToStringList(), QStringList({"****** Mensagem Exibida ******", "meio", "Erro"}));
    // Text joins the lines with a break between them, while the text of Lines ends the last line
    // with a break too.
    EXPECT_EQ(memo->Text(), QStringLiteral("****** Mensagem Exibida ******\nmeio\nErro"));
    EXPECT_EQ(memo->Lines()->Text(), QStringLiteral("****** Mensagem Exibida ******\nmeio\nErro\n"));
    memo->Lines()->Delete(0);
    memo->Lines()->Put(0, QStringLiteral("primeira"));
    EXPECT_EQ(memo->Lines()->Strings(0), QStringLiteral("primeira"));
    // The search ignores case. After the deletion "Erro" is at index 1, behind the replaced first
    // line.
    EXPECT_EQ(memo->Lines()->IndexOf(QStringLiteral("ERRO")), 1);
    memo->Lines()->Clear();
    EXPECT_EQ(memo->Lines()->Count(), 0);
    // One change for each edit: two Add, then Insert, Delete, Put and Clear. An operation done
    // internally as a delete and an insert must still count once.
    EXPECT_EQ(changes, 6);
}

// The Delphi mask has three parts: the mask, whether the literals belong to the text, and the
// blank character. In Delphi 0 is a required digit and 9 an optional one, and in Qt it is the
// other way round, so the two are swapped. The leading "!" is left out of the Qt mask.
TEST(Controls, MaskEditMasks)
{
    struct Case
    {
        const char* Delphi;
        const char* Qt;
        const char* Typed;
        // What Text() gives after typing. With 1 in the second part the literals are kept, as in
        // 15/12/2026; with 0 they are left out, so 88000-100 reads 88000100.
        const char* Text;
    };
    const Case cases[] = {
        {"!99/99/9999;1;_", "00/00/0000;_", "15122026", "15/12/2026"},
        {"00000-000;0;_", "99999-999;_", "88000100", "88000100"},
        {"!00:00;1;_", "99:99;_", "0930", "09:30"},
        {">LL;0; ", ">AA; ", "sc", "SC"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TCustomMaskEdit::ToQtInputMask(QString::fromLatin1(c.Delphi)), QString::fromLatin1(c.Qt))
            << c.Delphi;
        ScriptedUi ui;
        auto* form = new TForm(&ui.App());
        form->Created();
        auto* edit = new TMaskEdit(form);
        edit->SetParent(form);
        edit->SetEditMask(QString::fromLatin1(c.Delphi));
        form->Show();
        // Typing starts at the cursor, so it has to be at the first place of the mask for the
        // digits to fill it from the left.
        edit->setCursorPosition(0);
        ScriptedUi::Type(edit, QString::fromLatin1(c.Typed));
        EXPECT_EQ(edit->Text(), QString::fromLatin1(c.Text)) << c.Delphi;
    }
}

// A timer runs only while three things hold: it is enabled, its interval is above zero and it has
// a handler. The test takes each of them away in turn.
TEST(Controls, TimerRunsOnlyEnabledWithAnIntervalAndAHandler)
{
    ScriptedUi ui;
    auto* timer = new TTimer(&ui.App());
    EXPECT_TRUE(timer->Enabled());
    EXPECT_EQ(timer->Interval(), 1000);
    EXPECT_FALSE(timer->Running()); // no handler yet
    int ticks = 0;
    timer->SetOnTimer([&](TObject*) { ++ticks; });
    EXPECT_TRUE(timer->Running());
    timer->SetEnabled(false);
    EXPECT_FALSE(timer->Running());
    timer->SetEnabled(true);
    timer->SetInterval(0);
    EXPECT_FALSE(timer->Running());
    // Calling Timer() runs the handler directly, even while the timer is stopped. This is the
    // single tick counted, as the test never lets the event loop run.
    timer->Timer();
    EXPECT_EQ(ticks, 1);
}

TEST(Controls, MenuItemsFormATreeUnderThePopupMenu)
{
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    auto* menu = new TPopupMenu(form);
    auto* novo = new TMenuItem(form);
    novo->SetCaption(QStringLiteral("&Novo"));
    novo->SetShortCut(TextToShortCut(QStringLiteral("Ins")));
    auto* separator = new TMenuItem(form);
    // A caption of a single hyphen turns the item into a separator, as in the VCL.
    separator->SetCaption(QStringLiteral("-"));
    menu->Items()->Add(novo);
    menu->Items()->Add(separator);
    EXPECT_EQ(menu->Items()->Count(), 2);
    EXPECT_EQ(novo->MenuIndex(), 0);
    EXPECT_EQ(novo->Parent(), menu->Items());
    EXPECT_TRUE(separator->isSeparator());
    // Qt shows what follows a tab as the shortcut. Caption() must give back the text without that
    // part.
    EXPECT_EQ(novo->text(), QStringLiteral("&Novo\tIns"));
    EXPECT_EQ(novo->Caption(), QStringLiteral("&Novo"));
    // The menu and the two items. The root item behind Items() is not listed in the form.
    EXPECT_EQ(form->ComponentCount(), 3);
    // A deleted item has to leave the menu as well as its owner.
    delete novo;
    EXPECT_EQ(menu->Items()->Count(), 1);
}

TEST(Controls, ToolBarSizesItsButtons)
{
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    auto* bar = new TToolBar(form);
    bar->SetParent(form);
    // Set before any button is there, so buttons placed later must pick up the size by themselves.
    bar->SetButtonSize(70, 26);
    auto* button = new TSpeedButton(form);
    button->SetParent(bar);
    EXPECT_EQ(button->Parent(), bar);
    EXPECT_EQ(button->minimumSize(), QSize(70, 26));
    EXPECT_EQ(bar->Controls(), QList<TControl*>{button});
    // A caption wider than the bar's buttons widens its own button, never cut.
    auto* longo = new TSpeedButton(form);
    longo->SetCaption(QStringLiteral("&Enviar Expedição para o cliente"));
    longo->SetParent(bar);
    // The bar's width of 70 is a minimum for the button, while the height stays at 26 however long
    // the caption is.
    EXPECT_GE(longo->width(), longo->sizeHint().width());
    EXPECT_GT(longo->width(), 70);
    EXPECT_EQ(longo->height(), 26);
}

TEST(Controls, BitBtnKinds)
{
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    auto* ok = new TBitBtn(form);
    // The kind sets the modal result and the caption together, so neither has to be given.
    ok->SetKind(bkOK);
    EXPECT_EQ(ok->ModalResult, mrOk);
    EXPECT_EQ(ok->Caption(), QStringLiteral("OK"));
}

TEST(Controls, DateTimePickerHoldsDayNumbers)
{
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    auto* picker = new TDateTimePicker(form);
    picker->SetParent(form);
    int changes = 0;
    picker->OnChange = [&](TObject*) { ++changes; };
    const rtl::TDateTime day = rtl::EncodeDate(2026, 12, 15);
    picker->SetDate(day);
    EXPECT_EQ(picker->Date().Value, day.Value);
    EXPECT_EQ(picker->displayFormat(), QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(picker->text(), QStringLiteral("15/12/2026"));
    // Setting the date from code runs no OnChange; only the user's pick below does.
    EXPECT_EQ(changes, 0);
    form->Show();
    // Qt's setter stands for the user, while SetDate above is the call for code. The two names
    // differ only in the first letter, so take care which one is meant.
    picker->setDate(QDate(2026, 12, 16)); // the user
    EXPECT_EQ(changes, 1);
    // A TDateTime counts whole days, so the next day is exactly 1 more.
    EXPECT_EQ(picker->Date().Value, day.Value + 1);
    // Delphi writes months as mm and minutes as nn, where Qt writes MM and mm. Replacing the
    // minutes carelessly would turn them into months, and hh must become HH for the 24-hour clock.
    EXPECT_EQ(TDateTimePicker::ToQtFormat(QStringLiteral("dd/mm/yyyy hh:nn:ss")),
        QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// A time picker without a time (a load list without a seal) shows blank,
// not 00:00:00; a time set or typed shows as usual.
TEST(Controls, ATimePickerWithoutATimeShowsBlank)
{
    ScriptedUi ui;
    auto* form = new TForm(&ui.App());
    form->Created();
    auto* picker = new TDateTimePicker(form);
    picker->SetParent(form);
    picker->SetKind(dtkTime);
    // Zero is the value for no time. It is also what midnight encodes to, so the two cannot be
    // told apart and both show blank.
    picker->SetTime(0);
    // Trimmed, because the blank display may be made of spaces.
    EXPECT_EQ(picker->text().trimmed(), QString());
    EXPECT_DOUBLE_EQ(picker->Time().Value, 0.0);
    picker->SetTime(rtl::EncodeTime(8, 30, 0, 0));
    EXPECT_EQ(picker->text(), QStringLiteral("08:30:00"));
    // Compared with a tolerance, as half past eight is the fraction 8.5 / 24 of a day and has no
    // exact binary form. 1e-9 of a day is less than a tenth of a millisecond.
    EXPECT_NEAR(picker->Time().Value, rtl::EncodeTime(8, 30, 0, 0).Value, 1e-9);
    // Back to zero after a real time, so the blank is not merely the state the picker started in.
    picker->SetTime(0);
    EXPECT_EQ(picker->text().trimmed(), QString());
}

} // namespace
