// The page set-up routines of the wizard. Each changes exactly the properties it names and
// leaves every other property as the previous page left it.
#pragma once

void setEditReadOnlyLook();
void setEditEditableLook();
void showFolderButtons();
void showStartPage();
void showFolderPage();
void showFinishPage();
void showQuestionButtons();
void showOverwriteQuestion();
void showModifiedQuestion();
void showUninstallConfirmPage();
