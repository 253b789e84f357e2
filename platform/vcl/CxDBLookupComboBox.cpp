/*
 * Fills the combo from the rows of the lookup properties and translates between list rows and
 * keys: ChooseRow() turns a picked row into its key, ShowValue() turns the held key back into a
 * row. syncing_ marks changes made by code, so that they are not taken for a choice.
 */
#include "vcl/CxDBLookupComboBox.h"

namespace vcl {

TcxDBLookupComboBox::TcxDBLookupComboBox(rtl::TComponent* owner)
    : QComboBox(nullptr)
    , TcxCustomEdit(owner, std::make_unique<TcxLookupComboBoxProperties>())
{
    InitControl();
    QObject::connect(this, &QComboBox::activated, this, [this](int row) {
        if (!syncing_)
            Dispatch([this, row] { ChooseRow(row); });
    });
    InitEdit();
}

QString TcxDBLookupComboBox::DisplayText() const
{
    return Properties()->DisplayText(editValue_, QString());
}

void TcxDBLookupComboBox::ChooseRow(int listRow)
{
    if (listRow < 0 || listRow >= Properties()->ListRowCount())
        return;
    UserChanged(Properties()->KeyAt(listRow), true);
}

void TcxDBLookupComboBox::RefreshList()
{
    syncing_ = true;
    clear();
    const TcxLookupComboBoxProperties* p = Properties();
    for (int row = 0; row < p->ListRowCount(); ++row)
        addItem(p->ListTextAt(row));
    setCurrentIndex(p->RowOfKey(editValue_));
    syncing_ = false;
}

void TcxDBLookupComboBox::showPopup()
{
    RefreshList();
    QComboBox::showPopup();
}

void TcxDBLookupComboBox::ShowValue()
{
    const TcxLookupComboBoxProperties* p = Properties();
    // Only a different row count refills the list here; changed texts with the same count are read
    // when showPopup() opens it.
    if (count() != p->ListRowCount()) {
        RefreshList();
        return;
    }
    syncing_ = true;
    setCurrentIndex(p->RowOfKey(editValue_));
    syncing_ = false;
}

} // namespace vcl
