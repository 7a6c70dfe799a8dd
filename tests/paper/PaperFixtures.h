/*
 * Builds complete paper file images for the tests. The functions nest like the format: kemFile
 * puts a tag before setRecord, which writes a count and calls paperRecord for each paper, which in
 * turn calls blockRecord for each block. They append to one Bytes object and return it, so calls
 * can be chained. The version number decides which fields are written, and must agree with the
 * number in the tag for a loadable image.
 */
#pragma once
// Byte fixtures of the paper files, written field by field in the stored
// layout of each version, independently of the readers under test.

#include "support/Bytes.h"

#include <QString>

#include <vector>

// The defaults describe the same 4 x 4 sheet as a default CPaperInfo, so a test can change a
// single field and leave the rest valid.
struct BlockFixture {
    float top = 10, left = 19, gapV = 4, gapH = 4;
    int32_t cols = 4, rows = 4;
    float width = 24, height = 17, sheetWidth = 148, sheetHeight = 100;
    QString name;
    float cutBottom = 0, cutLeft = 0, cutRight = 0, cutTop = 0;
    float lineCount = 0, lineTop = 0, lineLeft = 0, lineLength = 0, lineSpacing = 0;
    QString shape = QStringLiteral("四角形");
    int32_t rotation = 0;
    double hole = 0;
    QString reserved;
};

// Filled by brace lists in member order, so reordering the members changes the meaning of those
// lists. An explicit {} for use or maker gives an empty string, not the default text.
struct PaperFixture {
    QString name;
    QString category;
    QString use = QStringLiteral("その他");
    QString maker = QStringLiteral("その他");
    int32_t offered = 0;
    std::vector<BlockFixture> blocks;
};

inline Bytes& tenValues(Bytes& b, const BlockFixture& f)
{
    // Vertical values come before horizontal ones for position and gap, but columns before rows.
    // Eight floats and two integers make 40 bytes.
    return b.f32(f.top).f32(f.left).f32(f.gapV).f32(f.gapH).i32(f.cols).i32(f.rows).f32(f.width).f32(f.height)
        .f32(f.sheetWidth).f32(f.sheetHeight);
}

// The block record of a version from 3 on.
inline Bytes& blockRecord(Bytes& b, const BlockFixture& f, int version)
{
    tenValues(b, f).sjis(f.name).f32(f.cutBottom).f32(f.cutLeft).f32(f.cutRight).f32(f.cutTop);
    // Later versions insert fields without moving earlier ones. Version 9, for instance, has the
    // lines, shape and rotation, but no hole or reserved text.
    if (version >= 6)
        b.f32(f.lineCount).f32(f.lineTop).f32(f.lineLeft).f32(f.lineLength).f32(f.lineSpacing);
    if (version >= 7)
        b.sjis(f.shape);
    if (version >= 8)
        b.i32(f.rotation);
    if (version >= 10)
        b.f64(f.hole).sjis(f.reserved);
    return b;
}

// The paper record of a version from 4 on.
inline Bytes& paperRecord(Bytes& b, const PaperFixture& p, int version)
{
    // The block count stands before the name, while the blocks themselves come last, after all
    // fields that depend on the version.
    b.i32(int32_t(p.blocks.size())).sjis(p.name);
    if (version >= 5)
        b.sjis(p.category);
    if (version >= 10)
        b.sjis(p.use).sjis(p.maker);
    if (version >= 11)
        b.i32(p.offered);
    for (const BlockFixture& f : p.blocks)
        blockRecord(b, f, version);
    return b;
}

inline Bytes setRecord(const std::vector<PaperFixture>& papers, int version)
{
    Bytes b;
    // The count comes first even without a tag; the paper clipboard file begins with it directly.
    b.i32(int32_t(papers.size()));
    for (const PaperFixture& p : papers)
        paperRecord(b, p, version);
    return b;
}

inline Bytes kemFile(const std::vector<PaperFixture>& papers, int version = 11)
{
    Bytes b;
    // A number above 11 changes just the tag: version 12 gets the body of version 11.
    b.sjis(QStringLiteral("NOLU_KEM_%1").arg(version));
    b.bytes(setRecord(papers, version));
    return b;
}

// Two papers with every stored field set to a value of its own.
inline std::vector<PaperFixture> samplePapers()
{
    BlockFixture a;
    a.top = 11.5f;
    a.left = 8.25f;
    a.gapV = 2;
    a.gapH = 3;
    a.cols = 2;
    a.rows = 5;
    a.width = 91;
    a.height = 55;
    a.sheetWidth = 210;
    a.sheetHeight = 297;
    a.name = QStringLiteral("名刺ブロック");
    a.cutBottom = 1;
    a.cutLeft = 2;
    a.cutRight = 3;
    a.cutTop = 4;
    a.lineCount = 3;
    a.lineTop = 5;
    a.lineLeft = 6;
    a.lineLength = 70;
    a.lineSpacing = 8;
    a.shape = QStringLiteral("角丸四角形");
    a.rotation = 1;
    a.hole = 41.5;
    a.reserved = QStringLiteral("予備");
    // Starts as a copy, so the fields not named below stay equal to those of the first block. The
    // cleared name and reserved text cover empty strings.
    BlockFixture b = a;
    b.name.clear();
    b.cols = 1;
    b.rows = 1;
    b.shape = QStringLiteral("CD");
    b.rotation = 3;
    b.hole = 0;
    b.reserved.clear();
    b.sheetWidth = 100;

    PaperFixture p1{QStringLiteral("エーワン 51002"), QStringLiteral("@@@エーワン@@@名刺"), QStringLiteral("名刺"),
                    QStringLiteral("エーワン"), 1, {a, b}};
    // The empty category is deliberate: saving after a load is expected to fill it from maker and
    // use.
    PaperFixture p2{QStringLiteral("CDラベル"), QString(), QStringLiteral("CD"), QStringLiteral("その他"), 0, {b}};
    return {p1, p2};
}
