#pragma once
#include <QDialog>

// The report preview window.
class TFormRepPreview : public QDialog {
    Q_OBJECT
public:
    explicit TFormRepPreview(QWidget *parent = nullptr);
};

extern TFormRepPreview *FormRepPreview;
