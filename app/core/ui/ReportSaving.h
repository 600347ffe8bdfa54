#pragma once

#include <QString>

// Saving the shown report under a name of the user's choice. The report's pictures live in the
// temporary folder, which is emptied when the program closes, so each picture the page links to
// is copied beside the saved page and the link is made relative to it: the saved report stays
// whole. Returns false when the page or a picture could not be written.
bool SaveReportAs(const QString& shownPage, const QString& destination);
