#pragma once
#include <QHash>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>

// Tabs on top whose captions read whole on one line while they fit the page control's width;
// when they do not, the widest captions break (up to three lines), only where a caption reads
// well: first at its " - " (the dash gives way to the line break: "Quadro B" over "Dati del
// locatore"), then between the words of a phrase, never after an article or preposition nor
// before a single letter. So no tab hides behind scroll arrows.
class WrappedTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit WrappedTabBar(QWidget *parent = nullptr);
    // The captions laid out again for the given width.
    void fitTo(int width);
    int lines() const { return m_lines; }
    // The width every tab needs with its caption over the most lines.
    int narrowestWidth() const;
    // The lines a tab's caption is drawn in.
    QStringList captionLines(int index) const;

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
    void paintEvent(QPaintEvent *e) override;
    void tabInserted(int index) override;
    void tabLayoutChange() override;
    void tabRemoved(int index) override;

private:
    QFont boldFont() const;
    // The ways the caption may be drawn, one line first, each narrower than the one before.
    QList<QStringList> layouts(const QString &caption) const;
    int linesWidth(const QStringList &lines) const;
    int m_lines = 1;
    int m_width = 0;
    QHash<QString, QStringList> m_broken; // the captions that break, as they are drawn
};

class WrappedTabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit WrappedTabWidget(QWidget *parent = nullptr);
    // Never narrower than its tabs need, so a narrow window scrolls the page instead.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
};
