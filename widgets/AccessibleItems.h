// Screen-reader objects for the parts that an owner-drawn control paints: cells, sections.
// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

#include <functional>
#include <vector>

// The control's interface; its parts are children that exist only for screen readers, made when
// first asked for and ended with the control's interface.
class TAccessibleItems : public QAccessibleWidget {
public:
    TAccessibleItems(QWidget* widget, QAccessible::Role role, QAccessible::Role itemRole);
    ~TAccessibleItems() override;

    virtual int ItemCount() const = 0;
    virtual QString ItemName(int index) const = 0;
    // In the control's coordinates.
    virtual QRect ItemRect(int index) const = 0;
    virtual QAccessible::State ItemState(int index) const;

    QAccessible::Role ItemRole() const { return FItemRole; }
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    QAccessible::Role FItemRole;
    mutable std::vector<QAccessible::Id> FItems;
};

// A control that paints its own text or picture: named by the text it shows, unless the
// program gives it a name of its own.
class TAccessibleCaption : public QAccessibleWidget {
public:
    using TCaptionSource = std::function<QString()>;

    TAccessibleCaption(QWidget* widget, QAccessible::Role role, TCaptionSource caption);

    QString text(QAccessible::Text t) const override;

private:
    TCaptionSource FCaption;
};

// A caption as read: "&&" is an "&", any other "&" only marks the next letter.
QString WithoutMnemonic(const QString& caption);

// Qt reads a plain widget as a filler and a line as a frame: here one that is a window of its own
// reads as a window, and a horizontal or vertical line as a separator.
QAccessibleInterface* PlainWidgetAccessible(const QString& key, QObject* object);

// Installs factory once, however many controls ask for it.
void InstallAccessibleFactory(QAccessible::InterfaceFactory factory);

// Tells a screen reader which part of widget is now the current one: focused when the widget
// has the focus, and selected.
void NotifyCurrentItem(QWidget* widget, int index);
