#!/usr/bin/env python3
"""Opens the four template documents with the office suite itself and checks
what a sheet relies on: the body's shape, the table's geometry and borders,
the texts and sizes, the page, and empty document properties.

One headless LibreOffice run converts all four .doc files to Flat ODT in a
scratch folder (with a throwaway profile); the XML is then read here.
Usage: check_documents.py <soffice> <folder holding the .doc files> <stop-office-session program>
"""
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

NS = {
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "style": "urn:oasis:names:tc:opendocument:xmlns:style:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "fo": "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0",
    "meta": "urn:oasis:names:tc:opendocument:xmlns:meta:1.0",
}


def q(name):
    prefix, local = name.split(":")
    return "{%s}%s" % (NS[prefix], local)


QUESTION_HEIGHTS = [210, 240, 285, 375, 270, 300]
WORKING_HEIGHTS = [1453, 1550, 1485, 1535, 1560, 1245]

# What each template must hold, in twips where a length.
EXPECTED = {
    "doc": dict(columns=3, margins=(1457, 1457, 805, 822), edges=[-108, 2977, 6010, 9100],
                question_heights=QUESTION_HEIGHTS, working_heights=WORKING_HEIGHTS,
                title="数学作业练习", title_size=24, decomposition=False),
    "d24": dict(columns=4, margins=(1457, 1457, 805, 822), edges=[-851, 1843, 4537, 7231, 9922],
                question_heights=QUESTION_HEIGHTS, working_heights=WORKING_HEIGHTS,
                title="数学作业练习", title_size=24, decomposition=False),
    "doc24": dict(columns=4, margins=(1701, 1701, 567, 567), edges=[-1276, 1559, 4319, 7090, 9781],
                  question_heights=[405, 392, 329, 400, 378, 320],
                  working_heights=[1620, 1700, 1780, 1683, 1720, 1800],
                  title="小学数学作业练习", title_size=26, decomposition=True),
    "d30": dict(columns=5, margins=(1474, 1531, 805, 822), edges=[-1134, 1113, 3360, 5607, 7853, 10094],
                question_heights=QUESTION_HEIGHTS, working_heights=WORKING_HEIGHTS,
                title="数学作业练习", title_size=24, decomposition=False),
}

# The decomposition diagram in every working cell: (text, size of each character).
FORK_LINE = ("      / \\", [14] * 6 + [24] * 3)
BRACKET_LINE = ("   （ ） （ ）", [14] * 3 + [16] * 3 + [5] + [16] * 3)
BRACKET_LINE_FIRST = ("  （ ） （ ）", [14] * 2 + [16] * 3 + [5] + [16] * 3)

ALLOWED_META = {q("meta:document-statistic"), q("meta:generator")}  # added by the reader


def twips(length):
    m = re.fullmatch(r"(-?[0-9.]+)(in|pt|cm|mm)", length)
    if not m:
        raise ValueError("not a length: " + length)
    factor = {"in": 1440.0, "pt": 20.0, "cm": 1440 / 2.54, "mm": 144 / 2.54}[m.group(2)]
    return float(m.group(1)) * factor


def points(length):
    return twips(length) / 20


class Document:
    def __init__(self, path):
        self.root = ET.parse(path).getroot()
        self.styles = {}
        self.defaults = {}
        for holder in ("office:styles", "office:automatic-styles"):
            for element in self.root.find(q(holder)) or []:
                if element.tag == q("style:style"):
                    self.styles[(element.get(q("style:family")), element.get(q("style:name")))] = element
                elif element.tag == q("style:default-style"):
                    self.defaults[element.get(q("style:family"))] = element
        self.body = self.root.find(q("office:body")).find(q("office:text"))

    def chain(self, family, name):
        """The style and its ancestors, nearest first."""
        out = []
        while name and (family, name) in self.styles:
            style = self.styles[(family, name)]
            out.append(style)
            name = style.get(q("style:parent-style-name"))
        return out

    def ancestry(self, family, name):
        return [s.get(q("style:name")) for s in self.chain(family, name)]

    def prop(self, family, name, kind, attribute):
        styles = self.chain(family, name)
        if family in self.defaults:
            styles.append(self.defaults[family])
        for style in styles:
            properties = style.find(q(kind))
            if properties is not None and properties.get(q(attribute)) is not None:
                return properties.get(q(attribute))
        return None

    def para(self, element, attribute, kind="style:paragraph-properties"):
        return self.prop("paragraph", element.get(q("text:style-name")), kind, attribute)

    def length(self, element, attribute):
        value = self.para(element, attribute)
        return twips(value) if value else 0.0

    def size(self, element):
        return points(self.para(element, "fo:font-size", "style:text-properties"))

    def chars(self, paragraph):
        """(character, point size) for the paragraph's text; a line break is '\\n'."""
        out = []

        def size_of(span_style, asian):
            attribute = "style:font-size-asian" if asian else "fo:font-size"
            if span_style:
                value = self.prop("text", span_style, "style:text-properties", attribute)
                if value:
                    return points(value)
            return points(self.para(paragraph, attribute, "style:text-properties"))

        def add(text, span_style):
            for ch in text or "":
                out.append((ch, size_of(span_style, ord(ch) >= 0x2E80)))

        def walk(element, span_style):
            add(element.text, span_style)
            for child in element:
                if child.tag == q("text:span"):
                    walk(child, child.get(q("text:style-name")) or span_style)
                elif child.tag == q("text:s"):
                    add(" " * int(child.get(q("text:c"), "1")), span_style)
                elif child.tag == q("text:line-break"):
                    out.append(("\n", None))
                elif child.tag == q("text:tab"):
                    add("\t", span_style)
                else:
                    walk(child, span_style)
                add(child.tail, span_style)

        walk(paragraph, None)
        return out

    def text(self, paragraph):
        return "".join(ch for ch, _ in self.chars(paragraph))


class Checker:
    def __init__(self, name):
        self.name = name
        self.failures = []

    def expect(self, condition, what):
        if not condition:
            self.failures.append("%s: %s" % (self.name, what))
        return condition

    def near(self, actual, expected, what, tolerance=1.0):
        return self.expect(actual is not None and abs(actual - expected) <= tolerance,
                           "%s is %s, expected %s" % (what, actual, expected))


def expand_rows(table):
    rows = []
    for element in table.iter():
        if element.tag == q("table:table-row"):
            rows.extend([element] * int(element.get(q("table:number-rows-repeated"), "1")))
    return rows


def expand_cells(row):
    cells = []
    for element in row:
        if element.tag in (q("table:table-cell"), q("table:covered-table-cell")):
            cells.extend([element] * int(element.get(q("table:number-columns-repeated"), "1")))
    return cells


def border(doc, cell, side):
    name = cell.get(q("table:style-name"))
    value = doc.prop("table-cell", name, "style:table-cell-properties", "fo:border-" + side)
    if value is None:
        value = doc.prop("table-cell", name, "style:table-cell-properties", "fo:border")
    return value or "none"


def is_half_point_line(value):
    parts = value.split()
    return len(parts) == 3 and abs(points(parts[0]) - 0.5) < 0.05 and parts[1] == "solid"


def check_page(doc, c, e):
    masters = doc.root.find(q("office:master-styles")).findall(q("style:master-page"))
    c.expect(len(masters) == 1, "one page style (one section)")
    master = masters[0]
    c.expect(master.find(q("style:header")) is None and master.find(q("style:footer")) is None,
             "no header or footer")
    layout = None
    for element in doc.root.find(q("office:automatic-styles")):
        if element.tag == q("style:page-layout") and element.get(q("style:name")) == master.get(q("style:page-layout-name")):
            layout = element.find(q("style:page-layout-properties"))
    if not c.expect(layout is not None, "page layout found"):
        return
    get = lambda a: twips(layout.get(q(a)))
    c.near(get("fo:page-width"), 11906, "page width")
    c.near(get("fo:page-height"), 16838, "page height")
    c.expect(layout.get(q("style:print-orientation")) in (None, "portrait"), "portrait")
    for attribute, expected in zip(("fo:margin-left", "fo:margin-right", "fo:margin-top", "fo:margin-bottom"), e["margins"]):
        c.near(get(attribute), expected, attribute)
    columns = layout.find(q("style:columns"))
    c.expect(columns is None or int(columns.get(q("fo:column-count"), "1")) <= 1, "one column")
    c.expect(layout.get(q("style:layout-grid-mode")) == "line", "document grid for lines only")
    c.near(get("style:layout-grid-base-height"), 312, "grid pitch")
    c.near(twips(doc.prop("paragraph", None, "style:paragraph-properties", "style:tab-stop-distance")), 420,
           "default tab stops")


def check_styles(doc, c):
    prop = lambda name, kind, a: doc.prop("paragraph", name, kind, a)
    pp, tp = "style:paragraph-properties", "style:text-properties"
    c.expect(prop("Standard", pp, "fo:text-align") == "justify", "Normal justified")
    c.near(points(prop("Standard", tp, "fo:font-size")), 10.5, "Normal size", 0.01)
    c.expect(prop("Standard", tp, "style:font-name") == "Calibri", "Calibri for Latin text")
    c.expect(prop("Standard", tp, "style:font-name-asian") == "宋体", "宋体 for East Asian text")
    c.expect(prop("Standard", tp, "style:language-asian") == "zh" and prop("Standard", tp, "style:country-asian") == "CN",
             "East Asian language Chinese (PRC)")
    c.expect(prop("Standard", tp, "fo:language") == "en" and prop("Standard", tp, "fo:country") == "US",
             "Latin language English (US)")
    c.expect(doc.ancestry("paragraph", "Title")[1:2] == ["Standard"], "Title based on Normal")
    c.expect(prop("Title", pp, "fo:text-align") == "center", "Title centred")
    c.near(twips(prop("Title", pp, "fo:margin-top")), 240, "Title space before")
    c.near(twips(prop("Title", pp, "fo:margin-bottom")), 60, "Title space after")
    c.expect(prop("Title", tp, "fo:font-weight") == "bold", "Title bold")
    c.near(points(prop("Title", tp, "fo:font-size")), 16, "Title size", 0.01)
    c.expect(prop("Title", tp, "style:font-name") == "Cambria", "Title in Cambria")


def check_body(doc, c, e):
    n = e["columns"]
    decomposition = e["decomposition"]
    skip = {q("office:forms"), q("text:sequence-decls")}
    body = [element for element in doc.body if element.tag not in skip]
    shape = [element.tag.split("}")[1] for element in body]
    if not c.expect(shape == ["h", "p", "p", "table", "p"],
                    "body is title, two paragraphs, the table, one paragraph; got %s" % shape):
        return
    title, second, third, table, last = body

    # Paragraphs before the table.
    c.expect("Title" in doc.ancestry("paragraph", title.get(q("text:style-name"))), "title in the Title style")
    c.expect(doc.text(title) == e["title"], "title text %r" % doc.text(title))
    c.expect(all(size == e["title_size"] for _, size in doc.chars(title)), "title text size")
    c.near(doc.size(title), e["title_size"], "title paragraph size", 0.01)
    for paragraph in (second, third):
        c.expect(doc.text(paragraph) == "", "paragraphs 2 and 3 empty")
        c.near(doc.length(paragraph, "fo:text-indent"), 0, "paragraph 2/3 first-line indent")
    if decomposition:
        c.expect(doc.ancestry("paragraph", second.get(q("text:style-name")))[-1] == "Standard", "paragraph 2 Normal")
        c.near(doc.length(second, "fo:margin-right"), 0, "paragraph 2 right indent")
        c.near(doc.size(second), 10.5, "paragraph 2 size", 0.01)
        c.expect("No_20_Spacing" in doc.ancestry("paragraph", third.get(q("text:style-name"))), "paragraph 3 No Spacing")
        c.near(doc.length(third, "fo:margin-right"), 0, "paragraph 3 right indent")
        c.near(doc.size(third), 12, "paragraph 3 size", 0.01)
    else:
        for index, paragraph in ((2, second), (3, third)):
            c.expect(doc.ancestry("paragraph", paragraph.get(q("text:style-name")))[-1] == "Standard",
                     "paragraph %d Normal" % index)
            c.near(doc.length(paragraph, "fo:margin-right"), 420, "paragraph %d right indent" % index)
            c.near(doc.size(paragraph), 10.5, "paragraph %d size" % index, 0.01)

    # The last paragraph takes the footer.
    c.expect(doc.text(last) == "" and len(list(last)) == 0, "last paragraph empty")
    c.expect(doc.ancestry("paragraph", last.get(q("text:style-name")))[-1] == "Standard", "last paragraph Normal")
    c.expect(doc.para(last, "fo:text-align") in ("end", "right"), "last paragraph right-aligned")
    c.near(doc.length(last, "fo:margin-right"), 525, "last paragraph right indent")

    check_table(doc, c, e, table)


def check_table(doc, c, e, table):
    n = e["columns"]
    decomposition = e["decomposition"]
    c.expect(not list(table.iter(q("table:table")))[1:], "no nested table")
    c.expect(not list(table.iter(q("table:covered-table-cell"))), "no merged cells")
    for cell in table.iter(q("table:table-cell")):
        c.expect(cell.get(q("table:number-columns-spanned"), "1") == "1"
                 and cell.get(q("table:number-rows-spanned"), "1") == "1", "no spanning cells")

    # Column edges from the left margin.
    properties = doc.styles[("table", table.get(q("table:style-name")))].find(q("style:table-properties"))
    c.expect(properties.get(q("table:align")) in ("left", "margins", None), "table aligned from the left")
    edge = twips(properties.get(q("fo:margin-left"), "0pt"))
    edges = [edge]
    for column in table.iter(q("table:table-column")):
        width = twips(doc.prop("table-column", column.get(q("table:style-name")),
                               "style:table-column-properties", "style:column-width"))
        for _ in range(int(column.get(q("table:number-columns-repeated"), "1"))):
            edge += width
            edges.append(edge)
    if c.expect(len(edges) == n + 1, "%d columns" % n):
        for i, (actual, expected) in enumerate(zip(edges, e["edges"])):
            c.near(actual, expected, "column edge %d" % i)

    rows = expand_rows(table)
    if not c.expect(len(rows) == 12, "12 rows, got %d" % len(rows)):
        return
    for r, row in enumerate(rows, start=1):
        question_row = r % 2 == 1
        heights = e["question_heights"] if question_row else e["working_heights"]
        height = doc.prop("table-row", row.get(q("table:style-name")), "style:table-row-properties",
                          "style:min-row-height")
        c.expect(height is not None, "row %d has a minimum height" % r) and \
            c.near(twips(height), heights[(r - 1) // 2], "row %d minimum height" % r)
        cells = expand_cells(row)
        if not c.expect(len(cells) == n, "row %d has %d cells, got %d" % (r, n, len(cells))):
            continue
        for col, cell in enumerate(cells, start=1):
            where = "cell (%d,%d)" % (r, col)
            check_cell_frame(doc, c, cell, where, question_row, decomposition)
            paragraphs = [p for p in cell if p.tag in (q("text:p"), q("text:h"))]
            if question_row:
                check_question_cell(doc, c, paragraphs, where, (r, col), decomposition)
            elif decomposition:
                check_diagram(doc, c, paragraphs, where, (r, col))
            else:
                check_working_cell(doc, c, paragraphs, where, (r, col), n)


def check_cell_frame(doc, c, cell, where, question_row, decomposition):
    name = cell.get(q("table:style-name"))
    padding = lambda side: twips(doc.prop("table-cell", name, "style:table-cell-properties", "fo:padding-" + side)
                                 or doc.prop("table-cell", name, "style:table-cell-properties", "fo:padding") or "0pt")
    c.near(padding("left"), 108, where + " left cell margin")
    c.near(padding("right"), 108, where + " right cell margin")
    c.near(padding("top"), 0, where + " top cell margin")
    c.near(padding("bottom"), 0, where + " bottom cell margin")
    for side in ("left", "right", "top", "bottom"):
        open_side = decomposition and (side == "bottom" if question_row else side == "top")
        value = border(doc, cell, side)
        if open_side:
            c.expect(value == "none", "%s has no %s border, got %s" % (where, side, value))
        else:
            c.expect(is_half_point_line(value), "%s %s border 0.5 pt single, got %s" % (where, side, value))


def check_question_cell(doc, c, paragraphs, where, at, decomposition):
    if not c.expect(len(paragraphs) == 1, where + " holds one paragraph"):
        return
    p = paragraphs[0]
    c.expect(doc.text(p) == "" and len(list(p)) == 0, where + " is empty")
    c.near(doc.size(p), 12 if decomposition else 10.5, where + " size", 0.01)
    indent = 120 if decomposition and at == (1, 1) else 0
    c.near(doc.length(p, "fo:text-indent"), indent, where + " first-line indent")
    c.near(doc.length(p, "fo:margin-left"), 0, where + " left indent")


def check_working_cell(doc, c, paragraphs, where, at, n):
    r, col = at
    texts = [doc.text(p) for p in paragraphs]
    if col != 1:
        expected = [""]
    elif n == 5 and r == 2:
        expected = ["\n", "", "", "", ""]
    else:
        expected = [""] * 6
    c.expect(texts == expected, "%s holds %r, expected %r" % (where, texts, expected))


def check_diagram(doc, c, paragraphs, where, at):
    if not c.expect(len(paragraphs) == 2, where + " holds the two lines of the diagram"):
        return
    first = at == (2, 1)
    for p, (text, sizes), indent in ((paragraphs[0], FORK_LINE, 140),
                                     (paragraphs[1], BRACKET_LINE_FIRST if first else BRACKET_LINE, 140 if first else 0)):
        chars = doc.chars(p)
        c.expect("".join(ch for ch, _ in chars) == text,
                 "%s line %r, expected %r" % (where, "".join(ch for ch, _ in chars), text))
        c.expect([size for _, size in chars] == sizes,
                 "%s sizes %s, expected %s" % (where, [size for _, size in chars], sizes))
        c.near(doc.length(p, "fo:text-indent"), indent, where + " first-line indent")


def check_properties(doc, c):
    meta = doc.root.find(q("office:meta"))
    extra = [child.tag for child in (meta if meta is not None else []) if child.tag not in ALLOWED_META]
    c.expect(not extra, "document properties empty, found %s" % extra)


def run_office(arguments, scratch, stopper):
    """Runs the office once, its temporary files in scratch. An office that
    does not finish in time is stopped by the stopper program with everything
    it started, its pipe files removed, before the timeout goes on."""
    office = subprocess.Popen(arguments, env=dict(os.environ, TMPDIR=scratch), start_new_session=True,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        office.wait(timeout=120)
    except subprocess.TimeoutExpired:
        subprocess.run([stopper, str(office.pid)])
        office.wait()
        raise
    if office.returncode:
        raise subprocess.CalledProcessError(office.returncode, arguments)


def main():
    soffice, folder, stopper = sys.argv[1], sys.argv[2], sys.argv[3]
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        profile = os.path.join(scratch, "profile")
        out = os.path.join(scratch, "out")
        documents = [os.path.join(folder, name + ".doc") for name in EXPECTED]
        run_office([soffice, "--headless", "--norestore", "--nolockcheck",
                    "-env:UserInstallation=file://" + profile,
                    "--convert-to", "fodt", "--outdir", out] + documents, scratch, stopper)
        for name, expected in EXPECTED.items():
            path = os.path.join(out, name + ".fodt")
            c = Checker(name + ".doc")
            if c.expect(os.path.exists(path), "the office could not open it"):
                doc = Document(path)
                check_properties(doc, c)
                check_page(doc, c, expected)
                check_styles(doc, c)
                check_body(doc, c, expected)
            failures += c.failures
    for failure in failures:
        print(failure)
    print("%d problem(s) in %d documents" % (len(failures), len(EXPECTED)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
