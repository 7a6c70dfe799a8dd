#pragma once
// The sample documents of the program folder's "サンプル" folder: a sheet of
// ten business cards, a pair of CD labels with their track lists, and a
// sheet of address labels filled from a CSV list, which sits beside them.
// Each is laid out on a paper of the shipped paper set and built from the
// document's own classes, as a user would have made it.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CPaperSet;
class CSheelArray;

namespace SampleLabels {

struct Sample {
    QString fileName;   // .nol or .nlq: the extension chooses the format
    std::unique_ptr<CSheelArray> stickers;
};

// The papers the samples are laid out on.
inline const QString kBusinessCardPaper = QStringLiteral("A4 名刺 10面 (91×55mm)");
inline const QString kCdLabelPaper = QStringLiteral("A4 CD・DVDラベル 2面 (内径41mm)");
inline const QString kAddressPaper = QStringLiteral("A4 宛名ラベル 12面 (86.4×42.3mm)");

// The CSV file the address labels are bound to, and its lines (a heading line
// with the column labels, then one line per label).
inline const QString kAddressListFile = QStringLiteral("宛名リスト.csv");
QStringList AddressListLines();

// Every sample, built on the papers of the set; empty, with `error` saying
// which paper is missing, when the set lacks one.
std::vector<Sample> BuildAll(const CPaperSet& papers, QString& error);

// Writes every sample and the CSV file into the folder (made when missing).
// False, with `error` set, when a paper is missing or a file cannot be
// written completely.
bool WriteAll(const CPaperSet& papers, const QString& folder, QString& error);

} // namespace SampleLabels
