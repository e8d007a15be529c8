"""stocktake-cli's JSON events as one line each, for the tests to compare: what the staff see
(status colour and text; a message's icon, title, buttons, text and answer) and what the
program does (print, preview, open, command). A CR LF in a text is shown as \\r\\n."""
import json


def event_lines(path):
    out = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            e = json.loads(line)
            kind = e["event"]
            if kind == "status":
                out.append("status %s %s" % (e["colour"], e["text"]))
            elif kind == "message":
                text = e["text"].replace("\r\n", "\\r\\n")
                out.append("message %d [%s] %s %s -> %s" % (e["icon"], e["title"] or "", e["buttons"], text, e["answer"]))
            elif kind == "print":
                out.append("print %s pages %d" % (e["file"], e["pages"]))
            elif kind in ("open", "preview"):
                out.append("%s %s" % (kind, e.get("path") or e.get("file")))
            elif kind == "command":
                out.append("command %s" % e["line"])
            else:
                out.append(kind)
    return out
