/*
 * Builds a row of tool buttons that drive the dataset behind a data source. Clicks go through
 * BtnClick, which runs the matching dataset call between the BeforeAction and OnClick events. In
 * the other direction, the nested data link turns dataset notifications into updateButtons, which
 * asks ButtonEnabled about each button again. Both directions use dataSet(), which gives null
 * while the link is inactive, so an unbound or closed navigator is greyed out and ignores clicks.
 */
#include "vcl/DBNavigator.h"

#include "vcl/Application.h"

#include "data/DataSet.h"
#include "data/DataSource.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace vcl {

namespace {

struct ButtonLook
{
    TNavigateBtn Id;
    const char* Glyph;
    const char* Hint;
};

// The rows must stand in the order of TNavigateBtn: the constructor appends buttons in this order,
// and Button(), SetVisibleButtons and updateButtons use the enum value as the index. A row out of
// place would, for example, grey the wrong button.
constexpr ButtonLook kButtons[] = {
    {nbFirst, "|\u25C0", "First record"},
    {nbPrior, "\u25C0", "Prior record"},
    {nbNext, "\u25B6", "Next record"},
    {nbLast, "\u25B6|", "Last record"},
    {nbInsert, "+", "Insert record"},
    {nbDelete, "\u2212", "Delete record"},
    {nbEdit, "\u25B2", "Edit record"},
    {nbPost, "\u2713", "Post edit"},
    {nbCancel, "\u2715", "Cancel edit"},
    {nbRefresh, "\u21BB", "Refresh data"},
};

} // namespace

class TDBNavigator::Link : public data::TDataLink
{
public:
    explicit Link(TDBNavigator* navigator)
        : navigator_(navigator)
    { }

protected:
    void ActiveChanged() override { navigator_->updateButtons(); }
    void DataSetChanged() override { navigator_->updateButtons(); }
    void EditingChanged() override { navigator_->updateButtons(); }
    void RecordChanged(data::TField*) override { navigator_->updateButtons(); }

private:
    TDBNavigator* navigator_;
};

TDBNavigator::TDBNavigator(rtl::TComponent* owner)
    : QWidget(nullptr)
    , TWinControl(owner)
    , link_(std::make_unique<Link>(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const ButtonLook& look : kButtons) {
        auto* button = new QToolButton(this);
        button->setText(QString::fromUtf8(look.Glyph));
        button->setToolTip(QString::fromUtf8(look.Hint));
        // A click leaves the keyboard focus in the control being edited.
        button->setFocusPolicy(Qt::NoFocus);
        // The buttons share the navigator's width, as the VCL's do.
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        layout->addWidget(button);
        buttons_.append(button);
        visible_.append(look.Id);
        const TNavigateBtn id = look.Id;
        QObject::connect(
            button, &QToolButton::clicked, this, [this, id] { Dispatch([this, id] { BtnClick(id); }); });
    }
    InitControl();
    updateButtons();
}

TDBNavigator::~TDBNavigator()
{
    // Members are destroyed in reverse order, so buttons_ goes before link_. Detaching here, while
    // both exist, keeps a late notification from running updateButtons on a destroyed list.
    link_->SetDataSource(nullptr);
}

data::TDataSource* TDBNavigator::DataSource() const
{
    return link_->DataSource();
}

void TDBNavigator::SetDataSource(data::TDataSource* source)
{
    link_->SetDataSource(source);
    updateButtons();
}

void TDBNavigator::SetVisibleButtons(const TNavButtonSet& buttons)
{
    visible_ = buttons;
    // Only membership counts: the order of the given list does not move the buttons.
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_.at(i)->setVisible(visible_.contains(TNavigateBtn(i)));
}

QToolButton* TDBNavigator::Button(TNavigateBtn button) const
{
    return buttons_.value(int(button), nullptr);
}

data::TDataSet* TDBNavigator::dataSet() const
{
    return link_->Active() ? link_->DataSet() : nullptr;
}

bool TDBNavigator::ButtonEnabled(TNavigateBtn button) const
{
    data::TDataSet* d = dataSet();
    if (!d || !Enabled())
        return false;
    const bool editing = d->State() == data::dsEdit || d->State() == data::dsInsert;
    const bool canModify = d->CanModify() && !link_->ReadOnly();
    switch (button) {
    case nbFirst:
    case nbPrior:
        // Bof alone is not enough, as the cursor can stand on row 1 without having been moved past
        // it. With 5 rows, RecNo 1 disables First and Prior, RecNo 5 disables Next and Last, and
        // RecNo 3 leaves all four to the Bof and Eof tests.
        return !d->Bof() && !d->IsEmpty() && d->RecNo() > 1;
    case nbNext:
    case nbLast:
        return !d->Eof() && !d->IsEmpty() && d->RecNo() < d->RecordCount();
    case nbInsert:
        return canModify;
    case nbDelete:
        return canModify && !d->IsEmpty();
    case nbEdit:
        return canModify && !editing && !d->IsEmpty();
    case nbPost:
    case nbCancel:
        return canModify && editing;
    case nbRefresh:
        return !editing;
    }
    return false;
}

void TDBNavigator::updateButtons()
{
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_.at(i)->setEnabled(ButtonEnabled(TNavigateBtn(i)));
}

// ButtonEnabled is not consulted, so a call from code reaches the dataset even when the button is
// grey; only an inactive dataset stops it. An exception from BeforeAction or from the action
// leaves at once, skipping the final updateButtons and OnClick.
void TDBNavigator::BtnClick(TNavigateBtn button)
{
    data::TDataSet* d = dataSet();
    if (!d)
        return;
    if (BeforeAction)
        BeforeAction(this, button);
    switch (button) {
    case nbFirst:
        d->First();
        break;
    case nbPrior:
        d->Prior();
        break;
    case nbNext:
        d->Next();
        break;
    case nbLast:
        d->Last();
        break;
    case nbInsert:
        d->Insert();
        break;
    case nbDelete:
        if (ConfirmDelete) {
            TApplication* app = Application();
            // With no application there is nobody to ask, and the deletion goes ahead.
            const TModalResult answer = app
                ? app->MessageDlg(QStringLiteral("Delete record?"), mtConfirmation, {mbOK, mbCancel})
                : mrOk;
            // Leaves only the switch: OnClick still runs after a declined deletion.
            if (answer != mrOk)
                break;
        }
        d->Delete();
        break;
    case nbEdit:
        d->Edit();
        break;
    case nbPost:
        d->Post();
        break;
    case nbCancel:
        d->Cancel();
        break;
    case nbRefresh: {
        // Read the rows again and come back to the same row when it is still there.
        const int recNo = d->RecNo();
        // The row number has to be read before this call, since closing gives up the current
        // position.
        d->Close();
        d->Open();
        if (recNo > 1)
            d->SetRecNo(recNo);
        break;
    }
    }
    updateButtons();
    if (OnClick)
        OnClick(this, button);
}

} // namespace vcl
