#pragma once

class QLineEdit;

// Makes a line edit turn every typed or pasted letter into a capital at once.
void MakeUpperCase(QLineEdit *edit);
