-- Wireshark and tshark dissector for the Vexo-Quad encoder board's two UDP
-- datagrams: the 156-byte command the PC sends on every poll and the 88-byte
-- status the board answers with. Both are little-endian, with no header.
--
-- Installed into Wireshark's global Lua plugin folder it loads by itself; to
-- try it from anywhere:  tshark -X lua_script:vexo-quad.lua -r capture.pcap
-- The board's UDP port (6100) is a protocol preference: vexoquad.port.

local vexoquad = Proto("vexoquad", "Vexo-Quad encoder board")

local DEFAULT_PORT = 6100
local COMMAND_SIZE = 156
local STATUS_SIZE = 88
local ENCODERS = 8

local COMMAND_START = 0x10203040
local COMMAND_END = 0x01020304
local STATUS_START = 0xA0B0C0D0
local STATUS_END = 0x0A0B0C0D

local COMMAND_NAMES = { [0] = "First poll", [1] = "Poll", [256] = "Configuration" }
local ENCODER_TYPES = { [0] = "ROLL OVER", [1] = "HARD STOP" }

local function f(kind, name, label, ...)
    return ProtoField[kind]("vexoquad." .. name, label, ...)
end

local fields = {
    command_start = f("uint32", "command.start_marker", "Start marker", base.HEX),
    command_board = f("int32", "command.board_id", "Board ID"),
    command_code = f("int32", "command.code", "Command", base.DEC, COMMAND_NAMES),
    reset_flag = f("uint8", "command.reset_flag", "Reset flag"),
    reset_value = f("int32", "command.reset_value", "Reset value"),
    ip_address = f("ipv4", "command.ip_address", "IP address"),
    net_mask = f("ipv4", "command.net_mask", "Net mask"),
    gateway = f("ipv4", "command.gateway", "Gateway"),
    host_ip = f("ipv4", "command.host_ip", "Host IP"),
    send_time = f("float", "command.send_time", "Send time"),
    receive_time = f("float", "command.receive_time", "Receive time"),
    port = f("int32", "command.port", "Port"),
    encoder_type = f("uint8", "command.encoder_type", "Type", base.DEC, ENCODER_TYPES),
    encoder_min = f("int32", "command.encoder_min", "Minimum"),
    encoder_max = f("int32", "command.encoder_max", "Maximum"),
    command_end = f("uint32", "command.end_marker", "End marker", base.HEX),

    status_start = f("uint32", "status.start_marker", "Start marker", base.HEX),
    status_board = f("int32", "status.board_id", "Board ID"),
    status_word2 = f("uint32", "status.word2", "Word 2 (not interpreted)", base.HEX),
    count = f("int32", "status.count", "Count"),
    status_words = f("bytes", "status.words11_19", "Words 11 to 19 (not interpreted)"),
    firmware = f("uint32", "status.firmware_version", "Firmware version (thousandths)"),
    status_end = f("uint32", "status.end_marker", "End marker", base.HEX),

    extra = f("bytes", "extra", "Bytes past the datagram"),
}
local field_list = {}
for _, field in pairs(fields) do
    field_list[#field_list + 1] = field
end
vexoquad.fields = field_list

local experts = {
    bad_marker = ProtoExpert.new("vexoquad.bad_marker", "Wrong marker",
                                 expert.group.MALFORMED, expert.severity.WARN),
    short = ProtoExpert.new("vexoquad.short", "Datagram cut short",
                            expert.group.MALFORMED, expert.severity.WARN),
    long = ProtoExpert.new("vexoquad.long", "Bytes past the datagram",
                           expert.group.PROTOCOL, expert.severity.NOTE),
}
vexoquad.experts = { experts.bad_marker, experts.short, experts.long }

vexoquad.prefs.port = Pref.uint("UDP port", DEFAULT_PORT, "The board's UDP port")

-- Walks a datagram field by field; a field the datagram is too short for is
-- left out, so a cut datagram shows what it has.
local Walker = {}
Walker.__index = Walker

local function walker(buffer, tree)
    return setmetatable({ buffer = buffer, tree = tree, offset = 0 }, Walker)
end

function Walker:fits(size)
    return self.offset + size <= self.buffer:len()
end

function Walker:add(field, size, parent)
    local range = nil
    if self:fits(size) then
        range = self.buffer(self.offset, size)
    end
    self.offset = self.offset + size
    if not range then
        return nil
    end
    return (parent or self.tree):add_le(field, range), range
end

-- Addresses are four bytes in dotted order, not a little-endian number.
function Walker:add_address(field)
    if self:fits(4) then
        self.tree:add(field, self.buffer(self.offset, 4))
    end
    self.offset = self.offset + 4
end

function Walker:add_array(title, field, size, describe)
    if not self:fits(1) then
        self.offset = self.offset + ENCODERS * size
        return
    end
    local length = math.min(ENCODERS * size, self.buffer:len() - self.offset)
    local subtree = self.tree:add(self.buffer(self.offset, length), title)
    for n = 1, ENCODERS do
        local item, range = self:add(field, size, subtree)
        if item then
            item:prepend_text("Encoder " .. n .. " ")
            if describe then
                describe(item, range)
            end
        end
    end
end

function Walker:add_marker(field, expected)
    local item, range = self:add(field, 4)
    if item and range:le_uint() ~= expected then
        item:add_proto_expert_info(experts.bad_marker,
            string.format("Wrong marker: 0x%08X, expected 0x%08X", range:le_uint(), expected))
        self.problem = "wrong marker"
    end
    return item
end

-- What does not fit the layout: too few bytes, or bytes past its end.
function Walker:check_length(size, name, tree)
    local length = self.buffer:len()
    if length < size then
        tree:add_proto_expert_info(experts.short,
            string.format("%s cut short: %d of %d bytes", name, length, size))
        self.problem = "cut short"
    elseif length > size then
        self.tree:add(fields.extra, self.buffer(size))
        tree:add_proto_expert_info(experts.long,
            string.format("%d bytes past the %d-byte %s", length - size, size, name:lower()))
    end
end

function Walker:with_problem(info)
    if self.problem then
        return info .. " [" .. self.problem .. "]"
    end
    return info
end

local function firmware_text(thousandths)
    return string.format("%d.%03d", math.floor(thousandths / 1000), thousandths % 1000)
end

local function dissect_command(buffer, tree)
    local w = walker(buffer, tree)
    local info = "Command"
    w:add_marker(fields.command_start, COMMAND_START)
    local _, board = w:add(fields.command_board, 4)
    local _, code = w:add(fields.command_code, 4)
    w:add_array("Reset flags", fields.reset_flag, 1)
    w:add_array("Reset values", fields.reset_value, 4)
    w:add_address(fields.ip_address)
    w:add_address(fields.net_mask)
    w:add_address(fields.gateway)
    w:add_address(fields.host_ip)
    w:add(fields.send_time, 4)
    w:add(fields.receive_time, 4)
    w:add(fields.port, 4)
    w:add_array("Encoder types", fields.encoder_type, 1)
    w:add_array("Encoder minimums", fields.encoder_min, 4)
    w:add_array("Encoder maximums", fields.encoder_max, 4)
    w:add_marker(fields.command_end, COMMAND_END)
    w:check_length(COMMAND_SIZE, "Command", tree)
    if code then
        info = COMMAND_NAMES[code:le_int()] or ("Command " .. code:le_int())
    end
    if board then
        info = info .. ", board " .. board:le_int()
    end
    return w:with_problem(info)
end

local function dissect_status(buffer, tree)
    local w = walker(buffer, tree)
    local info = "Status"
    w:add_marker(fields.status_start, STATUS_START)
    local _, board = w:add(fields.status_board, 4)
    w:add(fields.status_word2, 4)
    w:add_array("Counts", fields.count, 4)
    w:add(fields.status_words, 36)
    local firmware, range = w:add(fields.firmware, 4)
    if firmware then
        firmware:set_text("Firmware version: " .. firmware_text(range:le_uint()))
    end
    w:add_marker(fields.status_end, STATUS_END)
    w:check_length(STATUS_SIZE, "Status", tree)
    if board then
        info = info .. ", board " .. board:le_int()
    end
    if firmware then
        info = info .. ", firmware " .. firmware_text(range:le_uint())
    end
    return w:with_problem(info)
end

-- The start marker tells the two apart; without one, the length does.
local function is_command(buffer)
    if buffer:len() >= 4 then
        local start = buffer(0, 4):le_uint()
        if start == COMMAND_START then
            return true
        elseif start == STATUS_START then
            return false
        end
    end
    return buffer:len() == COMMAND_SIZE
end

function vexoquad.dissector(buffer, pinfo, tree)
    if buffer:len() == 0 then
        return 0
    end
    pinfo.cols.protocol = "Vexo-Quad"
    local command = is_command(buffer)
    local subtree = tree:add(vexoquad, buffer(),
                             command and "Vexo-Quad command" or "Vexo-Quad status")
    local info
    if command then
        info = dissect_command(buffer, subtree)
    else
        info = dissect_status(buffer, subtree)
    end
    pinfo.cols.info = info
    subtree:append_text(": " .. info)
    return buffer:len()
end

local registered_port = nil

local function register_port(port)
    local udp = DissectorTable.get("udp.port")
    if registered_port then
        udp:remove(registered_port, vexoquad)
    end
    udp:add(port, vexoquad)
    registered_port = port
end

function vexoquad.prefs_changed()
    if vexoquad.prefs.port ~= registered_port then
        register_port(vexoquad.prefs.port)
    end
end

register_port(DEFAULT_PORT)
