#!/usr/bin/env python3
"""What the reopened VST3 twin itself holds, beside what Ardour shows of it (check-twins.sh).

Reads the VST3 twin's component state from the snapshot that Ardour saved after the reopen (the
state the reopened plug-in gave it), has our vst3host load that state through the module's entry
points (--strict: it fails unless the controller's values are the state's) and compares every
parameter's getParamNormalized with the VST2 twin's value in Ardour. A note shows each parameter
whose plain and normalised values differ, from Ardour, the state and getParamNormalized.

Usage: held-values.py SNAPSHOT REOPEN_VALUES VST3HOST MODULE
"""
import base64
import math
import os
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

TOLERANCE = 1e-4          # normalised; Ardour keeps floats
HOST_TIMEOUT_SECONDS = 120
PARAMS_OFFSET = 21584     # the parameter values' place in the state block, one double each
BYPASS_VALUES = 1         # vst3host lists the bypass value first, then parameters by id
CONTAINER_HEAD = struct.Struct("<4si32sq")     # "VST3", version, class id, offset of the list
LIST_HEAD = struct.Struct("<4si")              # "List", entries
LIST_ENTRY = struct.Struct("<4sqq")            # chunk id, offset, size


def component_state(snapshot):
    """The 'Comp' chunk of the VST3 processor's saved chunk."""
    for processor in ElementTree.parse(snapshot).iter("Processor"):
        if processor.get("type") != "vst3":
            continue
        chunk = processor.find("vst3/chunk")
        data = base64.b64decode(chunk.text)
        magic, _, _, list_offset = CONTAINER_HEAD.unpack_from(data, 0)
        list_magic, entries = LIST_HEAD.unpack_from(data, list_offset)
        if magic != b"VST3" or list_magic != b"List":
            break
        for i in range(entries):
            chunk_id, offset, size = LIST_ENTRY.unpack_from(data, list_offset + LIST_HEAD.size + i * LIST_ENTRY.size)
            if chunk_id == b"Comp":
                return data[offset:offset + size]
    return None


def controller_values(vst3host, module, state):
    """getParamNormalized of every parameter by id after vst3host loaded `state`, or an error."""
    with tempfile.NamedTemporaryFile(suffix=".state") as file:
        file.write(state)
        file.flush()
        try:
            command = [vst3host, module, "--strict", "--brief", "--seconds", "0.1", "--load-state", file.name]
            run = subprocess.run(command, capture_output=True, text=True, timeout=HOST_TIMEOUT_SECONDS)
        except subprocess.TimeoutExpired:
            return None, "vst3host did not finish within %d s" % HOST_TIMEOUT_SECONDS
    for line in run.stdout.splitlines():
        if line.startswith("values:") and run.returncode == 0:
            return [float(v) for v in line.split()[1 + BYPASS_VALUES:]], None
    return None, "vst3host exit %d: %s" % (run.returncode, (run.stdout + run.stderr).strip().splitlines()[-1:])


def main(snapshot, values_file, vst3host, module):
    shown = []  # (id, VST2 normalised, VST3 normalised in Ardour, name)
    with open(values_file) as file:
        for line in file:
            index, vst2, vst3, name = line.rstrip("\n").split("\t")
            shown.append((int(index), float(vst2), float(vst3), name))
    shown.sort()

    state = component_state(snapshot)
    if not state:
        print("FAIL  vst3: the reopened plug-in's state found in snapshot %s" % os.path.basename(snapshot))
        return 1
    held, error = controller_values(vst3host, module, state)
    if held is None:
        print("FAIL  vst3: our vst3host loads the reopened plug-in's state  (%s)" % error)
        return 1

    differ = []
    for index, vst2, vst3, name in shown:
        stored = struct.unpack_from("<d", state, PARAMS_OFFSET + 8 * index)[0]
        normalised = held[index] if index < len(held) else math.nan
        if not abs(normalised - vst2) <= TOLERANCE:
            differ.append("%s %.6f vs %.6f" % (name, vst2, normalised))
        if abs(stored - normalised) > TOLERANCE:
            print("note  %s after the reopen: VST2 %.6f; VST3 in Ardour %.6f (normalised), in the plug-in's "
                  "state %.6f (plain), its getParamNormalized %.6f" % (name, vst2, vst3, stored, normalised))
    detail = "%d differ, VST2 in Ardour vs getParamNormalized: %s" % (len(differ), "; ".join(differ[:4])) \
        if differ else "%d compared" % len(shown)
    print("%s  vst3: the reopened plug-in's state and getParamNormalized hold VST2's values  (%s)"
          % ("FAIL" if differ else "PASS", detail))
    return 1 if differ else 0


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
