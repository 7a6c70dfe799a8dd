#pragma once
// The texts of the one-time hints, kept by their string ids so that the
// callers and the settings (Hint / "Hint<id>") share one number per hint.

#include <QString>

enum HintId : int {
    hintTextInsertCrash = 62000,
    hintPrinterPaperSize = 62003,
    hintBackgroundAspect = 62004,
    hintWelcome = 62005,
    hintRotatedTextMoved = 62006,
    hintRichTextTool = 62007,
    hintRichTextDialog = 62008,
    hintSlowCommand = 62009,
    hintRotationHandle = 62010,
    hintArcTextRotation = 62011,
};

// The text of a hint; empty for an id that names no hint.
QString HintText(int id);

// What follows every hint text in its box.
QString HintQuestionSuffix();
