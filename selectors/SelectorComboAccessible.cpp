// What a screen reader hears of the selectors' drop-down lists: captions, never the values behind.
// SPDX-License-Identifier: MIT
#include "selectors/SelectorComboAccessible.h"

#include "widgets/AccessibleItems.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>

namespace {

// Qt's own interface names a combo box by its current text on Linux, which here is the whole
// entry; this one takes the name the dialog gives and says the current caption as the value.
class TSelectorComboAccessible : public QAccessibleWidget {
public:
    explicit TSelectorComboAccessible(QComboBox* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox) {
        addControllingSignal(QStringLiteral("currentIndexChanged(int)"));
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return EntryCaption(Combo()->currentText());
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(Combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == Combo()->view() ? 0 : -1;
    }
    QStringList actionNames() const override {
        return QStringList{showMenuAction()} << QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction())
            Combo()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* SelectorComboAccessible(const QString& key, QObject* object) {
    if (key == QLatin1String("TSelectorCombo"))
        return new TSelectorComboAccessible(static_cast<QComboBox*>(object));
    return nullptr;
}

void SetCaptions(QAbstractItemModel* model, int first, int last) {
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model->index(row, 0);
        model->setData(index, EntryCaption(index.data().toString()), Qt::AccessibleTextRole);
    }
}

} // namespace

QString EntryCaption(const QString& entry) {
    return entry.left(entry.indexOf(u'|'));
}

void ShowCaptionsToScreenReaders(QComboBox* combo) {
    InstallAccessibleFactory(SelectorComboAccessible);
    QAbstractItemModel* model = combo->model();
    QObject::connect(
        model, &QAbstractItemModel::rowsInserted, combo,
        [model](const QModelIndex&, int first, int last) { SetCaptions(model, first, last); });
    QObject::connect(
        model, &QAbstractItemModel::dataChanged, combo,
        [model](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
            if (roles.isEmpty() || roles.contains(Qt::DisplayRole))
                SetCaptions(model, from.row(), to.row());
        });
}
