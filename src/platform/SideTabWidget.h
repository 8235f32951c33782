#pragma once
#include <QHash>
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

private:
    // Every tab's size asks for every caption's: measured once per caption and font.
    QSize captionSize(const QFont &bold, const QString &caption) const;
    mutable QHash<QString, QSize> m_captionSizes;
    mutable QFont m_measuredFont;
};

class SideTabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit SideTabWidget(QWidget *parent = nullptr);
};
