// The small sheets the fill tests work on (kept apart: moc cannot read multi-line raw strings).
#include <QByteArray>
#include <QString>
#include <QStringList>

// A list as town halls print them: a merged title with a shared-text marker, column heads, the
// detail row (counter, two fields, a formula, a fixed text and a field the records lack), a
// total whose formula reaches the detail row, a formula on the total's own row, and a merged
// signature line at the bottom. Printed area and repeated head row are named.
extern const QByteArray kListSheet =
    R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<dimension ref="A1:G6"/>
<cols><col min="2" max="2" width="30" customWidth="1"/></cols>
<sheetData>
<row r="1" ht="24" customHeight="1"><c r="A1" s="1" t="s"><v>0</v></c></row>
<row r="3"><c r="A3" t="s"><v>1</v></c><c r="B3" t="s"><v>2</v></c><c r="C3" t="s"><v>3</v></c></row>
<row r="4" ht="18" customHeight="1"><c r="A4" t="inlineStr"><is><t>%NRCRT</t></is></c><c r="B4" t="s"><v>4</v></c><c r="C4" t="inlineStr"><is><t xml:space="preserve"> #sup </t></is></c><c r="D4"><f>C4*2</f></c><c r="E4" t="inlineStr"><is><t>#DBF</t></is></c><c r="F4" t="s"><v>5</v></c><c r="G4" t="inlineStr"><is><t>#NECUNOSCUT</t></is></c></row>
<row r="5"><c r="B5" t="s"><v>6</v></c><c r="C5"><f>SUM(C3:C4)</f></c><c r="D5"><f>C5/2</f></c></row>
<row r="6"><c r="A6" t="s"><v>7</v></c></row>
</sheetData>
<mergeCells count="2"><mergeCell ref="A1:D1"/><mergeCell ref="A6:B6"/></mergeCells>
<pageMargins left="0.5" right="0.5" top="0.75" bottom="0.75" header="0.3" footer="0.3"/>
<pageSetup paperSize="9" orientation="landscape"/>
</worksheet>)";
extern const QStringList kListTexts{"#TITLU", "Nr.", "Nume", "Suprafata", "#NUME", "lei", "Total", "Semnatura"};
extern const QByteArray kListNames =
    R"(<definedName name="_xlnm.Print_Area" localSheetId="0">Lista!$A$1:$G$6</definedName>)"
    R"(<definedName name="_xlnm.Print_Titles" localSheetId="0">Lista!$3:$3</definedName>)";

extern const QString kOddName = QStringLiteral("Popescu </t></si><si><t>&amp; \"Ion\" _x0041_ \u0218tef\u0103nescu");

extern const QByteArray kKindsSheet =
    R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="1"><c r="A1" t="inlineStr"><is><t>#D</t></is></c><c r="B1" t="inlineStr"><is><t>#N</t></is></c><c r="C1" t="inlineStr"><is><t>#T</t></is></c><c r="D1" t="inlineStr"><is><t>#DBF</t></is></c></row>
</sheetData></worksheet>)";

extern const QByteArray kRowCopySheet =
    R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="1"><c r="A1"><v>1</v></c></row>
<row r="2" ht="30" customHeight="1"><c r="A2"><v>2</v></c><c r="B2"><f>A2*2</f></c><c r="C2" t="inlineStr"><is><t>x</t></is></c></row>
<row r="3"><c r="A3"><f>SUM(A1:A2)</f></c></row>
</sheetData><mergeCells count="1"><mergeCell ref="C2:D2"/></mergeCells></worksheet>)";

extern const QByteArray kColumnCopySheet =
    R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<cols><col min="1" max="1" width="5" customWidth="1"/><col min="2" max="2" width="20" customWidth="1"/><col min="3" max="3" width="9" customWidth="1"/></cols><sheetData>
<row r="1"><c r="A1" t="inlineStr"><is><t>Nr</t></is></c><c r="B1" t="inlineStr"><is><t>[TITLU1]</t></is></c><c r="C1" t="inlineStr"><is><t>Sfarsit</t></is></c></row>
<row r="2"><c r="B2"><v>4</v></c><c r="C2"><f>B2*2</f></c></row>
</sheetData><mergeCells count="1"><mergeCell ref="C1:D1"/></mergeCells></worksheet>)";

// A list whose parts use a namespace prefix ("x:"), as some programs write them.
extern const QByteArray kPrefixedSheet =
    R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:sheetData>
<x:row r="1"><x:c r="A1" t="s"><x:v>0</x:v></x:c></x:row>
<x:row r="2"><x:c r="A2" t="s"><x:v>1</x:v></x:c><x:c r="B2" t="s"><x:v>2</x:v></x:c><x:c r="C2"><x:f>_xlfn.CONCAT(B2,"!")</x:f></x:c><x:c r="D2" t="s"><x:v>3</x:v></x:c></x:row>
<x:row r="3"><x:c r="A3" t="s"><x:v>4</x:v></x:c><x:c r="B3"><x:f>COUNTA(B1:B2)</x:f></x:c></x:row>
</x:sheetData><x:mergeCells count="1"><x:mergeCell ref="A1:C1"/></x:mergeCells></x:worksheet>)";
extern const QStringList kPrefixedTexts{"#TITLU", "%NRCRT", "#NUME", "#DBF", "Total"};

// A sheet that is not well-formed.
extern const QByteArray kBrokenSheet =
    R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1"><v>1</c></row></sheetData></worksheet>)";
