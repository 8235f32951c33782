#pragma once
#include <QTabBar>
#include <QTabWidget>

// Tabs on the left with horizontal, readable captions (one or more lines each), so that
// a page control with many tabs shows them all without scrolling.
class SideTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit SideTabBar(QWidget *parent = nullptr);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
    void paintEvent(QPaintEvent *e) override;
};

class SideTabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit SideTabWidget(QWidget *parent = nullptr);
};
