#pragma once
#include <QComboBox>

// A combo box whose text, when wider than the box, wraps over lines within it instead of
// being shortened; the box is as tall as its longest entry needs at its width, so choosing
// another entry never changes its size.
class WrappingComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(bool wordWrap READ wordWrap)
public:
    explicit WrappingComboBox(QWidget *parent = nullptr);
    bool wordWrap() const { return true; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    // The room for the text in a box of the given size.
    QRect textRect(int width, int height) const;
};
