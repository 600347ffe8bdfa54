#!/usr/bin/python3
"""Writes the seed corpora of fuzz/corpus/ from the test fixtures, small slices of the MLST data in
../shared/data/mlst (when present) and hand-written cases. Each seed starts with the option bytes
its fuzzer reads (see the comment at the top of each *Fuzzer.cpp). Run from the repository root:
/usr/bin/python3 fuzz/make_seeds.py. The BURST result and distance seeds come from the engine
itself: the engine_* seeds of burst_result and diagram_distance are the files
tavrin-batch --run burst left for isolates_small.txt (neisseria, saureus, group=5) and the first
300 lines of neisseria isolates_all_sts.txt (group=6); this script does not remake them."""
import os
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
CORPUS = ROOT / "fuzz" / "corpus"
MLST = ROOT.parent / "shared" / "data" / "mlst"
SEP = b"\x1e"


def put(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def lines(path, n):
    with open(path, "rb") as f:
        return b"".join(f.readline() for _ in range(n))


def fasta_records(path, n):
    out, count = [], 0
    with open(path, "rb") as f:
        for line in f:
            if line.startswith(b">"):
                count += 1
                if count > n:
                    break
            out.append(line)
    return b"".join(out)


def profile_table():
    t = "profile_table"
    st7, nost7 = 1 | (6 << 2), 6 << 2
    for scheme in ("neisseria", "saureus", "campylobacter"):
        d = MLST / scheme
        if d.exists():
            put(t, scheme + "_small_st", bytes([st7, 98]) + lines(d / "isolates_small.txt", 25))
            put(t, scheme + "_small_nost", bytes([nost7, 98]) + lines(d / "isolates_small_nost.txt", 25))
    put(t, "two_loci", bytes([1 << 2, 8]) + b"a\t1\t2\r\nb\t2\t1\r\nc\t1\t1\r\n")
    put(t, "st_conflicts", bytes([1 | (1 << 2), 8]) + b"a\t1\t1\t2\nb\t1\t2\t2\nc\t2\t1\t1\n")
    put(t, "duplicate_name", bytes([1 << 2, 8]) + b"x\t1\t2\rX\t2\t1\r")
    put(t, "missing_name", bytes([1 << 2, 8]) + b"a\t1\t2\n\t2\t1\n")
    put(t, "bad_values", bytes([2 << 2, 8]) + b"a\t0\t2\t3\nb\t32768\t1\t1\nc\t1.5\t2.5\t1e3\n")
    put(t, "one_field_more", bytes([1 << 2, 8]) + b"a\t7\t1\t2\r\n")
    put(t, "partially_loaded", bytes([0, 0]) + b"a\t1\nb\t2\nc\t3\n")
    put(t, "st_column_empty", bytes([1 | (2 << 2), 8]) + b"a\t1\t2\t\nb\t2\t1\t\n")
    put(t, "paste_into_table", bytes([2 | (1 << 2), 8, 1, 1]) + b"a\t1\t2\nb\t2\t1\n" + SEP + b"5\t6\r\n7\t8")
    put(t, "paste_off_grid", bytes([2 | (1 << 2), 0, 1, 2]) + b"a\t1\t2\n" + SEP + b"1\t2\n3\t4\n5\t6")
    put(t, "max_grid", bytes([1 | (1 << 2), 255]) + b"a\t1\t1\t2\r\nb\t2\t2\t1\r\n")


def fasta():
    t = "fasta"
    for f in sorted((ROOT / "tests" / "data" / "input").glob("*.fas")):
        data = f.read_bytes()[:3000]
        put(t, "single_" + f.stem, bytes([1]) + data)
        put(t, "multi_" + f.stem, bytes([0]) + data)
    put(t, "named_single", bytes([1 | 8]) + b"gdh" + SEP + b">gdh_1\r\nGATTACA\r\n>gdh_2\r\nGATTACC\r\n")
    put(t, "long_name_single", bytes([1 | 8]) + b"toolongname" + SEP + b">1\nGATT\n")
    put(t, "bom", bytes([0]) + b"\xef\xbb\xbf>1\r\nGATC\r\n>2\r\nGATT\r\n")
    put(t, "missing_locus", bytes([1 << 1]) + b">1\nGATC\n")
    for scheme, loci in (("neisseria", ("abcZ", "adk", "aroE")),
                         ("saureus", ("arcC", "aroE", "glpF")),
                         ("campylobacter", ("aspA", "glnA", "gltA"))):
        d = MLST / scheme / "equal_length"
        if d.exists():
            parts = [fasta_records(d / (l + ".fas"), 4) for l in loci]
            put(t, scheme + "_three_loci", bytes([2 << 1]) + SEP.join(parts))
            put(t, scheme + "_single", bytes([1]) + fasta_records(MLST / scheme / (loci[0] + ".fas"), 6))


SETTINGS_DEFAULT = (b"[NumSpecies]\r\nSpecies=1\r\n[Species]\r\nNeisseria meningitidis=1\r\n"
                    b"[NumLoci]\r\nNeisseria meningitidis=7\r\n[Loci]\r\n"
                    b"Neisseria meningitidis=abcZ,adk,aroE,fumC,gdh,pdhC,pgm\r\n[User]\r\n"
                    b"Default=Neisseria meningitidis\r\n[Files]\r\nNeisseria meningitidis="
                    + b",".join([b"Please Select Filename"] * 7) + b"\r\n")


def settings():
    t = "settings"
    put(t, "default", SETTINGS_DEFAULT)
    put(t, "empty", b"")
    put(t, "full", SETTINGS_DEFAULT + b"[IncludeST]\r\nValue=Yes\r\n[Strains]\r\nMax=2000\r\n"
        b"[ORF]\r\nNeisseria meningitidis=1,2,3,1,2,3,1\r\n"
        b"[BURST]\r\nSLVLink=200\r\nDLVLink=13107200\r\nSLVST=200\r\nDLVST=13107200\r\n"
        b"SATST=51200\r\nSLVStyle=2\r\nDLVStyle=2\r\nDisplaySLV=1\r\nDisplayDLV=0\r\n")
    put(t, "two_species", b"Fuzz\n[Species]\nA=1\nb=1\n[NumLoci]\nA=2\nB=3\n[Loci]\nA=x,y\n"
        b"B=p,q\n[User]\nDefault=b\n; a comment\n  [ Files ]  \n A = f1.fas , f2.fas\n")
    put(t, "hand_edited", b"[Species]\r\nS=1\r\n[NumLoci]\r\nS=99999\r\n[Loci]\r\nS=a,,b,\r\n"
        b"[Strains]\r\nMax=-5\r\n[ORF]\r\nS=7,x,2.5,-1\r\n[BURST]\r\nSLVLink=16777216\r\n"
        b"SLVStyle=9\r\nDisplaySLV=yes\r\n[IncludeST\r\nValue=YES\r\n")
    put(t, "lf_cr_mix", b"[User]\rDefault=Q\n[Species]\r\nQ=1\r[NumLoci]\nQ=1e2\n[Loci]\nQ=" +
        b",".join(b"L%d" % i for i in range(100)) + b"\n")


def genetic_code():
    t = "genetic_code"
    code = (ROOT / "data" / "StdGeneticCode.txt").read_bytes()
    put(t, "standard", code)
    put(t, "quoted", b"\n".join(b'"' + l.replace(b",", b'","') + b'"' for l in code.splitlines()))
    put(t, "missing_codon", b"\n".join(code.splitlines()[:-1]))
    put(t, "all_stop", b"\r\n".join(b"%c,%c,%c,Stp,*" % (a, b, c)
                                     for a in b"GATC" for b in b"GATC" for c in b"GATC"))
    put(t, "one_amino_acid", b"\r".join(b"%c,%c,%c,Ala,A" % (a, b, c)
                                        for a in b"gatc" for b in b"gatc" for c in b"gatc"))
    put(t, "incomplete_record", b"T,T,T,Phe\nT,T,C")


def burst_engine():
    t = "burst_engine"
    for scheme in ("neisseria", "saureus", "campylobacter"):
        f = MLST / scheme / "isolates_all_sts.txt"
        if f.exists():
            rows = [l.split(b"\t")[1:] for l in lines(f, 120).splitlines()]
            text = b"".join(b"\t".join(r) + b"\r\n" for r in rows)
            put(t, scheme + "_sts", bytes([8, 6]) + text)
            put(t, scheme + "_sts_gd6", bytes([8, 7]) + text[:1500])
    put(t, "hex_octal", bytes([4, 3]) + b"0x1 1 2 3\n010 1 2 4\n-0X10 1 5 4\n+7 1 5 5\n")
    put(t, "inconsistent", bytes([4, 3]) + b"1 1 2 3\n1 1 2 4\n")
    put(t, "same_profile", bytes([4, 3]) + b"1 1 2 3\n2 1 2 3\n")
    put(t, "bad_token", bytes([3, 2]) + b"1 2 x\n")
    put(t, "limits", bytes([3, 2]) + b"2147483647 -2147483648 1\n2147483648 1 1\n")


def viewer_text():
    t = "viewer_text"
    put(t, "nexus", b"#NEXUS\r\nBEGIN DATA;\r\n  DIMENSIONS NTAX=2 NCHAR=4;\r\n  FORMAT DATATYPE=DNA;"
        b"\r\n  MATRIX\r\n    abcZ1 GATC\r\n    abcZ2 GATT\r\n  ;\r\nEND;\r\n")
    put(t, "mega", b"#mega\r\n!Title abcZ;\r\n\r\n#abcZ1\r\nGATC\r\n#abcZ2\r\nGATT\r\n")
    put(t, "line_ends", b"a\rb\nc\r\nd\r\r\ne\n\r")


def batch_options():
    t = "batch_options"
    cases = {
        "burst": [b"--profiles", b"/nonexistent", b"--st", b"--run", b"burst:group=5,slvlink=200"],
        "sawyers": [b"--seed", b"7", b"--run", b"sawyers:trials=1000,loci=abcZ;adk,condensed=1"],
        "maxchi": [b"--run", b"maxchi:locus=abcZ,test=derived,a=1,b=2,d=3,start=1,end=400,trials=100"],
        "homoplasy": [b"--run", b"homoplasy:se=0.8,loci=abcZ", b"--run", b"dnds"],
        "frames": [b"--frames", b"1,2,3", b"--frames", b"auto", b"--max-isolates", b"32766"],
        "sequences": [b"--sequences", b"a.fas,b.fas", b"--single-locus", b"gdh=gdh.fas",
                      b"--select", b"gdh2,gdh3", b"--deselect", b"x"],
        "conversions": [b"--run", b"nexus:out=x.nex", b"--run", b"mega:out=y.meg", b"--run",
                        b"distance-matrix:out=d.txt", b"--run", b"upgma:st=1,profiles=0,newick=t.nwk"],
        "paths": [b"--app-dir", b"/tmp", b"--temp-dir", b"/tmp", b"--species", b"Neisseria",
                  b"--report", b"r.htm", b"--no-st"],
        "select_where": [b"--select-where", b"country=UK", b"--select-where", b"ST=11",
                         b"--select-where", b"year=", b"--select-where", b"=x"],
        "bad": [b"--run", b"burst:group", b"--frames", b"4", b"--st", b"--no-st"],
        "help": [b"--help"],
    }
    for name, args in cases.items():
        put(t, name, b"\n".join(args))


def diagram_distance():
    t = "diagram_distance"
    data = (ROOT / "tests" / "data" / "diagramlib" / "distance-groups.txt").read_bytes()
    for g in range(3):
        put(t, "groups_%d" % (g + 1), bytes([g]) + data)
    put(t, "no_founder", bytes([0]) + b"group: 1\r\n5\r\n6 1\r\nAT 0//\r\n")
    put(t, "founder_not_member", bytes([0]) + b"group: 1\n5\n6 1\nAT 7\n//\n")
    put(t, "group_zero", bytes([0xFD]) + b"group: 0\n5\nAT 5\n")


if __name__ == "__main__":
    for make in (profile_table, fasta, settings, genetic_code, burst_engine, viewer_text,
                 batch_options, diagram_distance):
        make()
