#pragma once
#include <QLabel>

// Text that acts as a link: underlined, hand cursor, clicked on a left click. A disabled
// link is greyed, shows the plain cursor and does not click.
// Used for the "Calcola ..." / "Stampa ..." links beside the result of a page, and for
// their icons, which share the link's handler.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString &text = QString(), QWidget *parent = nullptr);
    // An icon that clicks like a link.
    static LinkLabel *icon(const QPixmap &pixmap, QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void changeEvent(QEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    void updateCursor();
};
