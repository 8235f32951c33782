"""Drawing helpers the template scripts share. Each call appends one object of the report
format to `out`, in millimetres; save() writes the lines as a template in resources/."""
import os
from xml.sax.saxutils import escape, quoteattr

INK = "#1f3f6f"      # rules, boxes and captions of the printed forms
BAR = "#1f3f6f"      # headings
MONO = "Liberation Mono"

out = []


def f(v):
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return s if s else "0"


def attrs(**kw):
    return "".join(" %s=%s" % (k, quoteattr(str(v))) for k, v in kw.items() if v is not None)


def label(x, y, w, h, text, size, bold=False, align="left", valign="top", color=INK, italic=False, wrap=None):
    out.append("    <label%s>%s</label>" % (attrs(x=f(x), y=f(y), w=f(w), h=f(h), size=f(size),
                                                bold="true" if bold else None, italic="true" if italic else None,
                                                align=align, valign=valign, color=color,
                                                wrap=wrap), escape(text)))


def text(**kw):
    """A text object the print fills: the attributes in the order given, None left out."""
    out.append("    <text%s/>" % attrs(**kw))


def boxed(name, x, y, h, cells, pitch, size, fill, align="left", frame="all"):
    """Boxed characters, one a cell in fixed pitch; answers the right side."""
    w = cells * pitch
    text(name=name, x=f(x), y=f(y), w=f(w), h=f(h), font=MONO, size=f(size), pitch=f(pitch),
         cells="true" if frame != "none" else None, frame=frame, frameColor=INK, frameWidth="0.15", fill=fill,
         align=align, valign="center")
    return x + w


def line(x1, y1, x2, y2, width=0.2, color=INK, style=None):
    out.append("    <line%s/>" % attrs(x1=f(x1), y1=f(y1), x2=f(x2), y2=f(y2), width=f(width), color=color, style=style))


def rect(x, y, w, h, width=0.3, color=INK, fill=None):
    out.append("    <rect%s/>" % attrs(x=f(x), y=f(y), w=f(w), h=f(h), width=f(width), color=color, fill=fill))


def shade(x, y, w, h, fill, name=None, visible=None):
    out.append("    <shade%s/>" % attrs(name=name, x=f(x), y=f(y), w=f(w), h=f(h), fill=fill, visible=visible))


def copies_side_by_side(page_name, copy_x, copy_w, draw_copy, page_h, cut_margin):
    """A landscape A4 page of copies side by side, draw_copy(number, left) drawing each, with
    dashed cutting lines between them; answers the lowest bottom of the copies."""
    out.append('  <page name="%s" paper="A4" orientation="landscape">' % page_name)
    bottom = 0
    for c, ox in enumerate(copy_x, start=1):
        bottom = max(bottom, draw_copy(c, ox))
    for k in range(len(copy_x) - 1):  # cutting lines between the copies
        x = (copy_x[k] + copy_w + copy_x[k + 1]) / 2
        line(x, cut_margin, x, page_h - cut_margin, width=0.2, color="#808080", style="dash")
    out.append("  </page>")
    return bottom


def start(comment, size):
    """The report's opening lines; comment says what the template holds and who wrote it."""
    del out[:]
    out.append('<?xml version="1.0" encoding="UTF-8"?>')
    out.append("<!-- %s -->" % comment)
    out.append('<report version="1" font="Liberation Sans" size="%s">' % size)


def save(file_name):
    """Closes the report and writes it as resources/<file_name>."""
    out.append("</report>")
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    with open(os.path.join(root, "resources", file_name), "w", encoding="utf-8") as fh:
        fh.write("\n".join(out) + "\n")
